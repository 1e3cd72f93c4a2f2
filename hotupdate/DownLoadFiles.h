#pragma once

#include <string>

namespace lumora {

// One file the resource update still has to fetch.
struct DownLoadFiles {
    std::string downloadurl;  // full URL
    std::string size;         // field 2 of the list entry, as it stands
    std::string asset;        // local path
    std::string md5;          // field 1, trimmed: the download is checked against it
};

}  // namespace lumora
