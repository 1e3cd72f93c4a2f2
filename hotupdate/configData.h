#pragma once

#include <string>

#include "engine/core/Object.h"

namespace lumora {

// One catalogue entry: a sub-game (or the main content under "MainCtrl") and where its package
// is served. Fields in the order the catalogue's JSON writes them.
class configData : public engine::Object {
public:
    const char* TypeName() const override { return "configData"; }

    std::string name;
    int index = 0;
    std::string abName;
    std::string url;
    std::string backUrl1;
    std::string backUrl2;
    int level = 0;
    bool show = false;
    bool enabled = false;
    std::string tips;
    bool hot_mark = false;
    bool new_mark = false;
};

}  // namespace lumora
