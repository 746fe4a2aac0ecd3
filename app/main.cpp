// Start-up: the application object, the main window, the message loop.
#include "app/application.h"

int main(int argc, char** argv) {
  QuinticApplication application(argc, argv);
  application.CreateForm();
  return application.Run();
}
