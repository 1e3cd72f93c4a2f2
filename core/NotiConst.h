/*
 * Gives the message names as compile-time strings, so senders and receivers share one spelling.
 * They are plain pointers: compare them as std::string, since equal text need not share an
 * address.
 */
#pragma once

namespace lumora {

// Message names of the dispatcher; the update panel is their only receiver.
struct NotiConst {
    static constexpr const char* START_UP = "StartUp";
    static constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
    static constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
    static constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
    static constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
    static constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
    // Close to UPDATE_MESSAGE_FileCount below, but a different string and so a separate message
    // name.
    static constexpr const char* UPDATE_MESSAGE_Count = "UpdateMessageCount";
    static constexpr const char* UPDATE_MESSAGE_FileSize = "UpdateMessageFileSize";
    // The string lacks the constant's final "ED", so text typed by hand elsewhere must read
    // "UpdateSucceed" to match.
    static constexpr const char* UPDATE_SUCCEEDED = "UpdateSucceed";
    static constexpr const char* UPDATE_TIPS = "UpdateTips";
    static constexpr const char* NEWVERSION_TIPS = "NewVersionTips";
    static constexpr const char* SHOWTIPWORDS = "ShowTipWords";
    static constexpr const char* UPDATE_MESSAGE_FileCount = "UpdateMessageFileCount";
};

}  // namespace lumora
