#pragma once
// The program's command line, read as the desktop's shell commands are: a file opens it, and
// so do the print switches ("/p <file>", "/pt <file> <printer> [<driver> <port>]"): the program
// never prints from the command line. The other switches ("/dde", "/automation", "/embedding",
// "/register", "/regserver", "/unregister", "/unregserver") and no argument at all make a new
// project. A switch starts with "/" or "-" and is one of these names (any case); any other
// argument, also one that starts with "/", is a file.

#include <string>
#include <vector>

struct KCCommandLine {
    enum class Command { FileNew, FileOpen };
    Command m_command = Command::FileNew;
    std::u16string m_file;       // the file to open
    std::u16string m_printer;    // "/pt": the printer named (not used)
    bool FileGiven() const { return m_command == Command::FileOpen; }
};

KCCommandLine KCParseCommandLine(const std::vector<std::u16string>& args);
