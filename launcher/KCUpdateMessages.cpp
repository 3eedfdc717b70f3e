/*
 * Turns a request failure or a refused version into the single German status line shown to the
 * user.
 */
#include "launcher/KCUpdateMessages.h"

std::string KCHttpFailureText(KCHttpFailure failure, long http_status)
{
    switch (failure) {
    case KCHttpFailure::None:
        return {};
    case KCHttpFailure::NoServer:
        return "Fehler: Es ist kein Update-Server eingestellt.";
    case KCHttpFailure::Connect:
        return "Fehler: Der Update-Server ist nicht erreichbar.";
    case KCHttpFailure::Timeout:
        return "Fehler: Der Update-Server antwortet nicht (Zeitlimit).";
    case KCHttpFailure::HttpStatus:
        // A no-break space joins "HTTP" and the status, for example "HTTP 404.", so the two never
        // split across lines.
        return "Fehler: Der Update-Server meldet HTTP\u00A0" + std::to_string(http_status) + ".";
    case KCHttpFailure::TooLong:
        return "Fehler: Die Antwort des Update-Servers ist zu groß.";
    case KCHttpFailure::Cancelled:
        return KC_MSG_CANCELLED;
    case KCHttpFailure::Local:
        return KC_MSG_NOT_SAVED;
    // Transfer, like any value outside the listed cases, gets the generic transfer line below.
    case KCHttpFailure::Transfer:
        break;
    }
    return "Fehler: Die Übertragung vom Update-Server schlug fehl.";
}

std::string KCVersionRefusedText(std::string_view offered, std::string_view installed)
{
    return "Fehler: Version " + std::string(offered) + " ist nicht neuer als " + std::string(installed) + ".";
}
