#pragma once

#include <thread>

/// Loads the graphics driver's library on a thread of its own, so that it is in memory when the
/// first Qt Quick window asks for it. Mesa's DRI driver, with the LLVM it links, is by far the
/// largest library the program loads: read and relocated on the GUI thread, it held the window
/// back by about 100 ms. Debian's Mesa builds every DRI driver into one library installed under
/// each driver's name, so loading it under one name loads it for whichever driver the machine
/// uses, and Mesa's own loader later finds it loaded. Where the program does not draw with OpenGL
/// on X11 (the tests' offscreen platform, the software back end) it loads nothing; without the
/// library, or with another vendor's OpenGL, the window loads what it needs as before.
///
/// No library loads while another one does: what the GUI thread loads after start() waits for
/// the driver, so it is started once the GUI thread's own libraries are in.
class GraphicsDriverPreload
{
public:
    GraphicsDriverPreload() = default;
    GraphicsDriverPreload(const GraphicsDriverPreload&) = delete;
    GraphicsDriverPreload& operator=(const GraphicsDriverPreload&) = delete;
    ~GraphicsDriverPreload() { wait(); }

    /// Starts the loading; a QGuiApplication must exist.
    void start();
    /// Returns when the loading has ended.
    void wait();

private:
    std::thread m_thread;
};
