#pragma once
// Where the catalogue files lie. The shipped catalogue and the template of the user's own file
// lie in "database" below the installation folder (the build tree holds one in data/); the
// user's own file lies in $XDG_DATA_HOME/kalvorn/database/ and is seeded from the template.

#include <filesystem>

// <install>/database/profile.xml
std::filesystem::path KDShippedCataloguePath(const std::filesystem::path& install_dir);
// <install>/database/profileuser.xml: the template of the user's file.
std::filesystem::path KDUserCatalogueTemplatePath(const std::filesystem::path& install_dir);
// $XDG_DATA_HOME/kalvorn/database/profileuser.xml ($HOME/.local/share when XDG_DATA_HOME is
// unset, empty or relative); empty when neither gives a folder.
std::filesystem::path KDUserCataloguePath();

// Gives the user a catalogue file: when `user_path` does not exist, the template is copied
// there (its folders created) in one step, so that the file appears whole or not at all, and
// never over a file that exists meanwhile. 0 when the file exists afterwards, -1 otherwise.
int KDSeedUserCatalogue(const std::filesystem::path& template_path, const std::filesystem::path& user_path);
