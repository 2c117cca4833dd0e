#pragma once

// Where the main frame's connection hands received bytes for the Control
// Terminal's output box. The GUI implements it with the terminal box; this base
// drops the bytes, so a fake overrides only what it checks.
// Called on the user-interface thread only.

class ITerminalSink
{
public:
    virtual ~ITerminalSink() = default;
    // count bytes received from the device (Telnet commands already removed).
    virtual void AppendBytes(int count, const unsigned char* bytes)
    {
        (void)count;
        (void)bytes;
    }
};
