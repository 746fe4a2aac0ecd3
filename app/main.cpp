// Start-up: the application object, the main window, the message loop.
#include "app/application.h"
#include "app/main_window.h"
#include "solvers/extended.h"

int main(int argc, char** argv) {
  LoadX87ControlWord();
  QuinticApplication application(argc, argv);
  application.CreateForm(Form1);
  return application.Run();
}
