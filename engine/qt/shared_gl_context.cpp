#include "engine/qt/shared_gl_context.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QtGui/private/qopenglcontext_p.h>

namespace engine {

namespace {

QOpenGLContext* made = nullptr;

// Before the platform's GL goes with the application.
void dropShared() {
  if (QOpenGLContext::globalShareContext() == made) qt_gl_set_global_share_context(nullptr);
  delete made;
  made = nullptr;
}

}  // namespace

void ensureSharedGlContext() {
  if (QOpenGLContext::globalShareContext()) return;
  made = new QOpenGLContext;
  made->setFormat(QSurfaceFormat::defaultFormat());
  // Where there is no GL (offscreen without a display) the engine sees the context is not valid
  // and draws in software, as it would with the attribute set at start.
  made->create();
  qt_gl_set_global_share_context(made);
  // The windows' contexts made from now on share with it, and Qt's GL widgets look for this. Qt
  // warns that the attribute belongs before the application: the web engine, started late, sets
  // it the same way.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  qAddPostRoutine(dropShared);
}

}  // namespace engine
