#pragma once

#include <string>

#include "hotupdate/UpdateJournal.h"

namespace lumora {

class ContentStore;

// The atomic switch of an update run. The run's files are verified into a staging folder inside
// the data folder; once the whole list succeeded, one commit writes a journal and moves them
// into place, keeping each file they replace in the previous-generation folder. A process killed
// during the commit leaves the journal, and the next start finishes it (every step can be
// repeated), so the scripts never start on a mix of old and new files.
//
// A committed generation counts the starts that hand over to the scripts without reaching
// Game.OnInitOK; after `maxBoots` of them the previous generation is moved back and the failed
// one is remembered, so the update does not fetch it again until the server lists another.
class GenerationSwitch {
public:
    static constexpr const char* kStaging = ".lumora-staging/";
    static constexpr const char* kPrevious = ".lumora-previous/";
    static constexpr const char* kJournal = ".lumora-journal";
    static constexpr const char* kState = ".lumora-generation";

    explicit GenerationSwitch(ContentStore& store) : m_store(store) {}

    // Test hook: the process kills itself (SIGKILL) right before its Nth file system step of a
    // commit, recovery or rollback (0: never).
    void setKillAtStep(int n) { m_killAt = n; }

    // Moves the journal's staged files (root + kStaging + path) into place. false when it
    // could not finish (logged); a written journal then stays for the next start to finish.
    bool Commit(const std::string& root, const UpdateJournal& journal);
    // Finishes a commit an earlier process left. false only when one is left and cannot be
    // finished (logged): the scripts must not start then.
    bool Recover(const std::string& root);

    // The hand-over to the scripts is about to run (counted once per process).
    void CountBoot(const std::string& root);
    // Game.OnInitOK was reached: the generation is good and its previous one is dropped.
    void Confirm(const std::string& root);
    // At start: when the current generation failed maxBoots starts in a row (maxBoots > 0),
    // moves the previous one back. true when it rolled back.
    bool RollBackIfFailing(const std::string& root, int maxBoots);
    // The generation rolled back from ("" when none): its list is not taken again.
    std::string Skipped(const std::string& root);

private:
    struct State {
        std::string generation;
        bool confirmed = true;
        int boots = 0;
        std::string skipped;
    };
    State ReadState(const std::string& root);
    bool WriteState(const std::string& root, const State& s);
    bool Apply(const std::string& root, const UpdateJournal& journal, std::string& why);
    bool Finish(const std::string& root, const UpdateJournal& journal, std::string& why);
    void Step();

    ContentStore& m_store;
    int m_killAt = 0;
    int m_steps = 0;
    bool m_bootCounted = false;
};

}  // namespace lumora
