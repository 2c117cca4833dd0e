#pragma once

// What the Control Terminal's windows need of the main frame and the Device
// Properties pane: the pane's device connection, the frame's connection and
// terminal mode, its undo history, and whether an in-place editor is open.
// Implemented by the main frame, so that these windows include nothing of the
// application. User-interface thread only.

class ITerminalFrame
{
public:
    virtual ~ITerminalFrame() = default;

    // The pane's ConnectDevice and DisconnectDevice.
    virtual bool ConnectDevice() = 0;
    virtual bool DisconnectDevice() = 0;
    virtual bool IsClientConnected() const = 0;
    // All length bytes on the open connection; false when not connected or the send failed.
    virtual bool SendBytes(const unsigned char* bytes, int length) = 0;
    // The terminal mode (0 command, 1 terminal) the frame holds.
    virtual int TerminalMode() const = 0;
    // The Control Terminal chose mode: the frame takes it and the pane follows.
    virtual void SelectTerminalMode(int mode) = 0;
    // Ctrl+Z and Ctrl+Y typed in the Control Terminal.
    virtual void UndoEdit() = 0;
    virtual void RedoEdit() = 0;
    // An in-place editor of a tree or the function list is open.
    virtual bool IsEditingInPlace() const = 0;
};
