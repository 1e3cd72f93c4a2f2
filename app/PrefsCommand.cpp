/*
 * Registers the "prefs" command, whose list, get, set and delete actions work on the preference
 * store of one data folder. Parsing fills a shared PrefsArgs; the chosen action's callback then
 * resolves the folder, opens PlayerPrefs and does its work inside Guard. The three actions other
 * than set first ask HasStore, so they leave a folder without a store as it was.
 */
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/Command.h"
#include "app/PlatformFlags.h"
#include "engine/log/Console.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using namespace lumora;
using engine::PlayerPrefs;
using engine::PrefType;

// One instance serves all four actions: each KEY option binds to the same field, which works
// because a call runs a single action.
struct PrefsArgs {
    app::PlatformFlags flags;
    std::string key, value, type = "string";
};

const char* TypeName(PrefType t) {
    switch (t) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

// Call this from a callback only, since the flags hold the user's choices only after parsing.
std::string Folder(const PrefsArgs& a) {
    return a.flags.Profile().persistentDataPath;
}

// Reading never creates a store: a folder without one is reported.
bool HasStore(const std::string& folder) {
    // The error_code overload makes a failed lookup count as "no store" instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(folder + "/" + PlayerPrefs::kFileName, ec);
}

// Runs an action's body and turns an exception into one error line and exit status 1, so an action
// reports failure simply by throwing.
template <class F>
void Guard(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        app::PrintError(e.what());
        app::SetExitCode(1);
    }
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "prefs", "List, read, write and delete the stored preferences of a data folder");
    cmd->require_subcommand(1);
    cmd->fallthrough();  // the folder options may follow the action
    // The options keep references into this object and the callbacks run after Setup has returned,
    // so each callback holds a shared_ptr copy to keep it alive.
    auto args = std::make_shared<PrefsArgs>();
    args->flags.Add(*cmd, false);

    // Tools keep the engine console quiet: results go to stdout, failures are one line.
    auto quiet = [] { engine::Debug::console().SetPrintEnabled(false); };

    auto* list = cmd->add_subcommand("list", "Every key with its type and value");
    list->callback([args, quiet] {
        Guard([&] {
            quiet();
            const std::string folder = Folder(*args);
            if (!HasStore(folder)) return;  // nothing stored yet: an empty list
            PlayerPrefs prefs(folder);
            for (const auto& e : prefs.List())
                std::cout << e.key << '\t' << TypeName(e.type) << '\t' << e.value << '\n';
        });
    });

    auto* get = cmd->add_subcommand("get", "Print the value of one key");
    get->add_option("KEY", args->key, "Preference key")->required();
    get->callback([args, quiet] {
        Guard([&] {
            quiet();
            const std::string folder = Folder(*args);
            if (HasStore(folder)) {
                // Searching the listing instead of calling a typed getter prints the value in the
                // same form as "list", without knowing its type.
                PlayerPrefs prefs(folder);
                for (const auto& e : prefs.List())
                    if (e.key == args->key) {
                        std::cout << e.value << '\n';
                        return;
                    }
            }
            // A missing store and a missing key both end here with status 1, whereas "delete"
            // treats a missing store as success.
            app::PrintError("no preference \"" + args->key + "\" in " + folder);
            app::SetExitCode(1);
        });
    });

    auto* set = cmd->add_subcommand("set", "Store a value");
    set->add_option("KEY", args->key, "Preference key")->required();
    set->add_option("VALUE", args->value, "Value")->required();
    set->add_option("--type", args->type, "int, float or string")
        ->check(CLI::IsMember({"int", "float", "string"}))
        ->capture_default_str();
    set->callback([args, quiet] {
        Guard([&] {
            quiet();
            // No HasStore check here, because the first "set" in a folder has to be able to start
            // a store.
            PlayerPrefs prefs(Folder(*args));
            if (!prefs.persistent())
                throw std::runtime_error("cannot open the preference store in " + Folder(*args));
            if (args->type == "int") {
                int v = 0;
                const char* end = args->value.data() + args->value.size();
                auto r = std::from_chars(args->value.data(), end, v);
                // from_chars stops at the first character it cannot use, so both tests are needed:
                // "12x" yields 12 but leaves r.ptr at "x", while a number too large for int sets
                // r.ec.
                if (r.ec != std::errc() || r.ptr != end)
                    throw std::invalid_argument("not an int: " + args->value);
                prefs.SetInt(args->key, v);
            } else if (args->type == "float") {
                float v = 0;
                const char* end = args->value.data() + args->value.size();
                // from_chars ignores the locale, so the decimal separator is a point on every
                // system.
                auto r = std::from_chars(args->value.data(), end, v);
                if (r.ec != std::errc() || r.ptr != end)
                    throw std::invalid_argument("not a float: " + args->value);
                prefs.SetFloat(args->key, v);
            } else {
                prefs.SetString(args->key, args->value);
            }
        });
    });

    auto* del = cmd->add_subcommand("delete", "Delete one key");
    del->add_option("KEY", args->key, "Preference key")->required();
    del->callback([args, quiet] {
        Guard([&] {
            quiet();
            const std::string folder = Folder(*args);
            if (!HasStore(folder)) return;
            PlayerPrefs prefs(folder);
            prefs.DeleteKey(args->key);
        });
    });
}

app::CommandRegistrar reg{"prefs", Setup};

}  // namespace
