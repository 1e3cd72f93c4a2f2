#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// What one commit of an update run moves into place: the generation (the MD5 of the list it
// brings) and, per file, its path below the data folder, its MD5 and whether a file was there
// before (kept in the previous-generation folder for a rollback).
//
// Text, one record a line, closed by a line with the count and the MD5 of everything before
// it, so that a journal cut anywhere, or altered, reads as damaged rather than as a shorter
// commit:
//   lumora-journal 1
//   generation <md5>
//   file <0|1> <md5> <path>
//   end <count> <md5>
struct UpdateJournal {
    struct Entry {
        std::string path;
        std::string md5;
        bool hadOld = false;
    };
    std::string generation;
    std::vector<Entry> entries;

    std::string Serialize() const;
    // false with the cause in `why` for anything but a whole, well-formed journal whose paths
    // all stay inside the data folder.
    static bool Parse(std::string_view text, UpdateJournal& out, std::string& why);
};

}  // namespace lumora
