// The main window TForm1: its 36 controls from the form description and one thin handler per event.
#pragma once

#include <QFont>
#include <QWidget>

#include "app/controls.h"
#include "app/window_controls.h"
#include "ui_main_window.h"

class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  void Button1Click();
  void Edit1KeyPress(QChar& key);
  void Edit2KeyPress(QChar& key);
  void Edit3KeyPress(QChar& key);
  void Edit4KeyPress(QChar& key);
  void Edit5KeyPress(QChar& key);
  void Edit6KeyPress(QChar& key);
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void Edit5Change();
  void Edit6Change();
  void FormActivate();
  void Button4Click();
  void Button5Click();
  void Button2Click();
  void Button3Click();
  void Button6Click();
  void Button7Click();

 protected:
  bool event(QEvent* event) override;

 private:
  // FormActivate has run: the form is set up once, when it first comes up.
  bool set_up_ = false;
};

// The one window, made where the program starts; its handlers hand the procedures the controls
// they act on.
extern TForm1* Form1;

// The controls of form that a solve or a preset acts on.
EquationControls ControlsOf(const TForm1& form);

// The window font of the form description, on top of the application font.
QFont FormFont();
