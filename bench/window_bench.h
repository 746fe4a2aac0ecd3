// The main of a benchmark over the real window: the application, the form set up as at a real
// start, then the registered benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>

#include "app/application.h"
#include "app/main_window.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
  // Offscreen, so the benchmark needs no display and every platform draws the same way.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  QuinticApplication application(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  application.CreateForm(Form1);
  Form1->show();
  Form1->activateWindow();
  // Active, as a user's window is, so focus and dialogs behave as they do for a user.
  const QDeadlineTimer deadline(5000);
  while (!Form1->isActiveWindow() && !deadline.hasExpired()) QCoreApplication::processEvents();
  if (!Form1->isActiveWindow()) {
    std::fprintf(stderr, "%s: the window was never activated\n", argv[0]);
    return 1;
  }
  QCoreApplication::processEvents();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  application.DestroyForm();
  return 0;
}
