#pragma once

class QApplication;

namespace engine::testing {

// The process's QApplication, made on first use on the offscreen platform (no display needed).
QApplication& qtTestApp();

}  // namespace engine::testing
