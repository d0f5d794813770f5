// CHeldQtMessages: what Qt says while its application object is being built,
// held back until the program knows whether Qt reached the display. When it
// did, the messages go out as they came (Release); when it did not, the
// program says so in one line of its own and drops Qt's account of the
// failed connection (Discard). Stands on qInstallMessageHandler; one at a time.
#pragma once

class CHeldQtMessages {
public:
    CHeldQtMessages();
    // Releases what is still held.
    ~CHeldQtMessages();
    CHeldQtMessages(const CHeldQtMessages&) = delete;
    CHeldQtMessages& operator=(const CHeldQtMessages&) = delete;

    // Hands what was held, in order, to the handler that was in place before,
    // and puts that handler back.
    void Release();
    // Drops what was held and puts the earlier handler back.
    void Discard();
};
