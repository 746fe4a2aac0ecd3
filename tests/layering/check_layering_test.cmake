# Runs the build's layering check (cmake -DCHECK=<check script> -DWORK=<scratch folder> -P) on small
# trees written here, one per case: a tree that depends one way passes, and each way of breaking
# the layering fails with a message that names the files.
cmake_minimum_required(VERSION 3.25)
set(failures)

# check_tree(<case> PASSES|FAILS [SAYS <text>...] FILES <path> <content> ...): writes the tree of
# the case, runs the check on it and compares its outcome and its messages with the expected ones.
# A content holds no semicolon, which would split it.
function(check_tree name outcome)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SAYS;FILES")
  set(top ${WORK}/${name})
  file(REMOVE_RECURSE ${top})
  file(MAKE_DIRECTORY ${top}/solvers ${top}/solve ${top}/app ${top}/tests)
  set(files ${arg_FILES})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE ${top}/${path} "${content}\n")
  endwhile()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DTOP=${top} -DFOLDERS=solvers,solve,app,tests -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # CMake wraps its messages; the comparison reads them as one line.
  string(REGEX REPLACE "[ \t\n]+" " " said "${out} ${err}")
  set(problems)
  if(outcome STREQUAL "PASSES" AND NOT result EQUAL 0)
    list(APPEND problems "the check failed on a tree that depends one way")
  elseif(outcome STREQUAL "FAILS" AND result EQUAL 0)
    list(APPEND problems "the check passed")
  endif()
  foreach(text IN LISTS arg_SAYS)
    string(FIND "${said}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND problems "no message says \"${text}\"")
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "; " problems)
    set(failures "${failures}${name}: ${problems}\n  check said: ${said}\n" PARENT_SCOPE)
  endif()
endfunction()

# Every way the real tree uses: a unit of app/ on a lower level and its own, a form's controls, a
# header beside its includer, a test on everything.
check_tree(one_way_tree_passes PASSES FILES
  solvers/solvers.h [[#include <cmath>]]
  solvers/cubic.cpp [[#include "solvers/solvers.h"]]
  solve/solve_cases.h [[#include "solvers/solvers.h"]]
  solve/solve_cases.cpp [[#include "solve/solve_cases.h"]]
  app/key_rules.h [[#include <QChar>]]
  app/controls.h [[#include "app/key_rules.h"]]
  app/focus.h [[#include "app/controls.h"]]
  app/dialogs.cpp [[#include "app/dialogs.h"
#include "app/focus.h"]]
  app/dialogs.h [[#include <QString>]]
  app/application.cpp [[#include "app/application.h"
#include "app/dialogs.h"
#include "app/quintic_icon.xpm"]]
  app/application.h [[#include <QApplication>]]
  app/quintic_icon.xpm [[/* XPM */]]
  app/main_window.ui [[<header>app/controls.h</header>]]
  app/main_window.h [[#include "ui_main_window.h"
#include "solve/solve_cases.h"]]
  app/main_window.cpp [[#include "app/main_window.h"
#include "app/application.h"]]
  tests/support.h [[#include "app/main_window.h"]]
  tests/startup_test.cpp [[#include "support.h"
#include "startup_test.moc"]])

# A unit that only uses the circle is not on it: the message shows the circle alone.
check_tree(circle_of_two_units_fails FAILS
  SAYS "Include circle: solve/number_text -> solve/root_text -> solve/number_text"
       "solve/number_text.cpp includes solve/root_text.h"
       "solve/root_text.h includes solve/number_text.h"
  FILES
  solve/cases.cpp [[#include "solve/number_text.h"]]
  solve/number_text.h [[#include <string>]]
  solve/number_text.cpp [[#include "solve/number_text.h"
#include "solve/root_text.h"]]
  solve/root_text.h [[#include "solve/number_text.h"]])

check_tree(circle_through_headers_named_from_their_folder_fails FAILS
  SAYS "Include circle:" "tests/a.h includes tests/b.h" "tests/b.cpp includes tests/c.h"
       "tests/c.h includes tests/a.h"
  FILES
  tests/a.h [[#include "b.h"]]
  tests/b.h [[#include <string>]]
  tests/b.cpp [[#include "c.h"]]
  tests/c.h [[#include "a.h"]])

check_tree(circle_on_one_level_of_app_fails FAILS
  SAYS "Include circle:" "app/controls.cpp includes app/dialogs.h"
       "app/dialogs.cpp includes app/controls.h"
  FILES
  app/controls.h [[#include <QLineEdit>]]
  app/controls.cpp [[#include "app/dialogs.h"]]
  app/dialogs.h [[#include <QMessageBox>]]
  app/dialogs.cpp [[#include "app/controls.h"]])

check_tree(circle_through_a_form_fails FAILS
  SAYS "Include circle:" "app/main_window.ui includes app/controls.h"
       "app/controls.cpp includes app/main_window.h"
  FILES
  app/main_window.h [[#include "ui_main_window.h"]]
  app/main_window.ui [[<header>app/controls.h</header>]]
  app/controls.h [[#include <QLineEdit>]]
  app/controls.cpp [[#include "app/main_window.h"]])

check_tree(upward_include_in_app_fails FAILS
  SAYS "app/dialogs.cpp includes app/main_window.h, a level above it"
       "app/dialogs stands at level 2" "app/main_window at level 5"
  FILES
  app/main_window.h [[#include <QWidget>]]
  app/dialogs.cpp [[#include "app/main_window.h"]])

check_tree(unit_without_a_level_in_app_fails FAILS
  SAYS "app/clipboard has no level in app/"
  FILES
  app/clipboard.cpp [[#include <QClipboard>]])

check_tree(qt_in_the_numeric_core_fails FAILS
  SAYS [[solvers/cubic.cpp: "#include <QString>": solvers/ may not include this]]
  FILES
  solvers/cubic.cpp [[#include <QString>]])

check_tree(window_in_solve_fails FAILS
  SAYS [[solve/solve_cases.cpp: "#include "app/main_window.h"": solve/ may not include this]]
  FILES
  app/main_window.h [[#include <QWidget>]]
  solve/solve_cases.cpp [[#include "app/main_window.h"]])

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
