#pragma once

#include <string>

namespace lumora {

// The hot update's deployment settings, read from the environment when a game manager is made
// (tests set the game manager's copy before its start). docs/hotupdate.md gives each reason.
struct UpdateSettings {
    // LUMORA_UPDATE_INDEX (0 turns it off): trust the verified-state index for unchanged files.
    bool verifiedIndex = true;
    // LUMORA_UPDATE_PUBLIC_KEY: file of the Ed25519 public key (PEM) lists must be signed with;
    // empty: lists are taken unsigned.
    std::string publicKeyFile;
    // LUMORA_UPDATE_RESUME (0 turns it off): a cut download continues from its ".part~" file.
    bool resume = true;
    // LUMORA_UPDATE_PARALLEL: files downloading at once, 1 to 16.
    int parallel = 1;
    // LUMORA_UPDATE_ATOMIC (0 turns it off): a run's files are staged and moved into place in
    // one journaled commit once the whole list succeeded.
    bool atomicSwitch = true;
    // LUMORA_UPDATE_ROLLBACK_BOOTS: starts after a commit that may miss Game.OnInitOK before
    // the previous generation comes back (0: never).
    int rollbackBoots = 2;
    // LUMORA_UPDATE_TEST_KILL_AT: a test hook, the process kills itself before that file
    // system step of a commit, recovery or rollback (0: never).
    int testKillAtStep = 0;

    static UpdateSettings FromEnvironment();
};

}  // namespace lumora
