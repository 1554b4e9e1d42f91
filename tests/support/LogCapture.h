#pragma once

#include "platform/TempFolder.h"
#include "platform/storage/Debug.h"

#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport
{

// Sends the development log to a file of its own for as long as the object lives; Text() reads what was written.
class LogCapture
{
public:
    LogCapture() { Platform::Debug::Init(_folder / "logs", false); }
    ~LogCapture() { Platform::Debug::Shutdown(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const
    {
        std::ifstream in(_folder / "logs" / "solitaire.log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    TempFolder _folder;
};

} // namespace TestSupport
