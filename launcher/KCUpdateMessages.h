#pragma once
// The one German line that tells the user why an update check, a download or an installation
// failed. The start page shows it under the check's result, the update dialog in its status
// line; each fits that line (at most about 60 characters).

#include "launcher/KCHttp.h"

#include <string>
#include <string_view>

// A failed request: time-out, no connection, an HTTP error (with its status), an answer too
// long, a cancelled transfer, no server, a failure to keep the answer.
std::string KCHttpFailureText(KCHttpFailure failure, long http_status);

inline constexpr const char* KC_MSG_INFO_INVALID = "Fehler: Die Update-Information ist ungültig.";
inline constexpr const char* KC_MSG_NO_FOLDER = "Fehler: Der Ordner für das Update fehlt.";
inline constexpr const char* KC_MSG_NOT_SAVED = "Fehler: Das Update lässt sich nicht speichern.";
inline constexpr const char* KC_MSG_NO_KEY = "Fehler: Kein Prüfschlüssel eingestellt – keine Installation.";
inline constexpr const char* KC_MSG_NO_SIGNATURE = "Fehler: Signatur fehlt – das Update wurde gelöscht.";
inline constexpr const char* KC_MSG_BAD_SIGNATURE = "Fehler: Signatur ungültig – das Update wurde gelöscht.";
inline constexpr const char* KC_MSG_NOT_STARTED = "Fehler: Das Update lässt sich nicht starten.";
inline constexpr const char* KC_MSG_CANCELLED = "Der Download wurde abgebrochen.";
inline constexpr const char* KC_MSG_VERIFIED = "Das Update ist geprüft und kann installiert werden.";

// A version that is not newer than the installed one.
std::string KCVersionRefusedText(std::string_view offered, std::string_view installed);
