#pragma once

#include <string>
#include <string_view>

namespace lumora::engine {

bool IsFileUrl(std::string_view url);

// The local path a file URL names. Accepts the forms the shell builds on each platform:
// "file:///a/b", "file://a/b" and "file:/a/b" all name "/a/b"; "file://localhost/a" names "/a";
// a drive letter ("file:///C:/x") is kept as "C:/x". Query and fragment are cut off.
std::string FileUrlToPath(std::string_view url);

// An HTTP URL as sent: spaces, control characters and non-ASCII bytes percent-encoded (as a
// browser does; libcurl refuses raw spaces), existing escapes and everything else unchanged.
std::string EscapeHttpUrl(std::string_view url);

// "%41" decoding, for URLs that encode their path; the raw path is tried first.
std::string PercentDecode(std::string_view s);

}  // namespace lumora::engine
