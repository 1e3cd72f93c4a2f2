#pragma once

#include <memory>
#include <string>

namespace lumora {

// A clipboard the scripts use.
class IBoard {
public:
    virtual ~IBoard() = default;
    virtual void SetText(const std::string& str) = 0;
    virtual std::string GetText() = 0;
};

// The clipboard of the host activity ("setText", "getText"). Failures reach the caller.
class AndroidBoard : public IBoard {
public:
    void SetText(const std::string& str) override;
    std::string GetText() override;
};

// Clipboard text for the scripts, through a board made on first use.
class UniClipboard {
public:
    static void SetText(const std::string& str);
    static std::string GetText();
    static IBoard& board();

private:
    static std::unique_ptr<IBoard> s_board;
};

}  // namespace lumora
