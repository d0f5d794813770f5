// The idle pass: runs once each time the event queue runs empty
// (QAbstractEventDispatcher::aboutToBlock), never inside itself.
#pragma once

// Installs the pass; `onIdle` is what it runs.
void AfxInstallIdleHook(void (*onIdle)());

// Benchmark builds: end the program at the first idle moment after the first
// paint, reporting on standard error whether an OpenGL library was loaded by
// then, the monotonic clock at that moment and the threads running.
void AfxEndAtFirstIdleAfterPaint(void (*end)());
