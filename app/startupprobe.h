#pragma once

class QQmlApplicationEngine;

/// For the start-up benchmark: when the environment variable TALVOMERA_STARTUP_PROBE is set, the
/// first frame that shows a page (or, in a window without pages, the first frame) prints
/// "first frame" on the standard output as it is swapped, and ends the event loop. Without the
/// variable it does nothing.
namespace startupprobe {
void watch(QQmlApplicationEngine& engine);
}
