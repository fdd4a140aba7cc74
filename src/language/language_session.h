// What the start of the person's language differs in by platform: where the
// session's language comes from, and how the catalogues' folder is named to
// gettext.
#pragma once
#include <string>

// Takes the session's language for messages and binds `domain` to the
// catalogues in `folder` (UTF-8; "" leaves gettext's own folder).
void Language_session_start(const char* domain, const std::string& folder);
