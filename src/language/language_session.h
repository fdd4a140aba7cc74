// What the start of the person's language differs in by platform: where the
// session's language comes from, and how the catalogues' folder is named to
// gettext.
#pragma once
#include <initializer_list>
#include <string>

// Takes the session's language for messages and binds each of `domains` to
// the catalogues in `folder` (UTF-8; "" leaves gettext's own folder).
void Language_session_start(std::initializer_list<const char*> domains, const std::string& folder);
