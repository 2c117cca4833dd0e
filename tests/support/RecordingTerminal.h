#pragma once

// Records the bytes that the connection hands to the terminal.

#include "comm/TerminalSink.h"

#include <vector>

class CRecordingTerminal : public ITerminalSink
{
public:
    void AppendBytes(int count, const unsigned char* bytes) override
    {
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    }

    std::vector<unsigned char> m_bytes;
};
