/*
 * Passes clipboard text between scripts and the host activity. UniClipboard forwards to one
 * AndroidBoard, whose calls go through CallHost.
 */
#include "bridges/UniClipboard.h"

#include "engine/host/AndroidHost.h"
#include "engine/log/Console.h"

namespace lumora {

using namespace engine;

namespace {
HostResult CallHost(const std::string& method, const std::vector<HostArg>& args,
                    HostResultKind kind) {
    // Fetched anew for each call, so no activity is held between calls; without one, the HostError
    // goes up to the script's call.
    auto activity = AndroidPlayer::currentActivity();
    if (!activity) throw HostError("no Android runtime: cannot call " + method);
    return activity->Call(method, args, kind);
}
}  // namespace

std::unique_ptr<IBoard> UniClipboard::s_board;

void AndroidBoard::SetText(const std::string& str) {
    Debug::Log("Set Text At AndroidBoard: " + str);
    CallHost("setText", {str}, HostResultKind::None);
}

std::string AndroidBoard::GetText() {
    return CallHost("getText", {}, HostResultKind::Text).text;
}

IBoard& UniClipboard::board() {
    // Made once and not reset here, so the returned reference stays valid between calls.
    if (!s_board) s_board = std::make_unique<AndroidBoard>();
    return *s_board;
}

void UniClipboard::SetText(const std::string& str) {
    Debug::Log("SetText");
    board().SetText(str);
}

std::string UniClipboard::GetText() {
    return board().GetText();
}

}  // namespace lumora
