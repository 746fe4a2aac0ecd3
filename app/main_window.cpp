// The main window TForm1: its 36 controls from the form description and one thin handler per event.
#include "app/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFont>

#include "app/application.h"
#include "app/key_rules.h"
#include "app/presets.h"
#include "app/solve_command.h"
#include "app/titles.h"
#include "solve/captions.h"

TForm1* Form1 = nullptr;

EquationControls ControlsOf(const TForm1& form) {
  return {{form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6},
          {form.Label1,
           {form.Edit7, form.Edit8, form.Edit9, form.Edit10, form.Edit11},
           {form.Label8, form.Label9, form.Label10, form.Label11, form.Label12},
           {form.Edit12, form.Edit13, form.Edit14, form.Edit15, form.Edit16}}};
}

QFont FormFont() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Times New Roman")});
  font.setPointSize(12);
  return font;
}

namespace {

// Makes a font the application font for as long as it lives.
class ApplicationFontFor {
 public:
  explicit ApplicationFontFor(const QFont& font) : saved_(QApplication::font()) {
    QApplication::setFont(font);
  }
  ~ApplicationFontFor() { QApplication::setFont(saved_); }
  ApplicationFontFor(const ApplicationFontFor&) = delete;
  ApplicationFontFor& operator=(const ApplicationFontFor&) = delete;

 private:
  QFont saved_;
};

// Every handler runs inside the application's guard, so a fault ends the handler, not the program.
template <typename Sender, typename Signal, typename Handler>
void Bind(TForm1* form, Sender* sender, Signal signal, Handler handler) {
  QObject::connect(sender, signal, form, [form, handler] {
    Application->Guard([form, handler] { (form->*handler)(); });
  });
}

void BindKeyPress(TForm1* form, EditField* field, void (TForm1::*handler)(QChar&)) {
  QObject::connect(field, &EditField::KeyPress, form, [form, handler](QChar& key) {
    // A handler that fails drops its key, as the key never got past it.
    if (!Application->Guard([form, handler, &key] { (form->*handler)(key); })) key = QChar();
  });
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  {
    // A new edit field lays out its empty text in the application font before it takes the
    // window's, which would load a face the window never shows.
    const ApplicationFontFor window_font(FormFont());
    setupUi(this);
  }
  // The form description cannot place a top-level window; it sits at 100, 1.
  move(100, 1);
  setWindowTitle(WindowCaption(windowTitle(), QStringLiteral(QUINTIC_WEB_ADDRESS_1),
                               QStringLiteral(QUINTIC_WEB_ADDRESS_2)));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  // Coefficients are typed key by key through their filters, never composed by an input method.
  for (EditField* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
    field->setAttribute(Qt::WA_InputMethodEnabled, false);

  Bind(this, Button1, &QPushButton::clicked, &TForm1::Button1Click);
  BindKeyPress(this, Edit1, &TForm1::Edit1KeyPress);
  BindKeyPress(this, Edit2, &TForm1::Edit2KeyPress);
  BindKeyPress(this, Edit3, &TForm1::Edit3KeyPress);
  BindKeyPress(this, Edit4, &TForm1::Edit4KeyPress);
  BindKeyPress(this, Edit5, &TForm1::Edit5KeyPress);
  BindKeyPress(this, Edit6, &TForm1::Edit6KeyPress);
  Bind(this, Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
  Bind(this, Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
  Bind(this, Edit3, &QLineEdit::textChanged, &TForm1::Edit3Change);
  Bind(this, Edit4, &QLineEdit::textChanged, &TForm1::Edit4Change);
  Bind(this, Edit5, &QLineEdit::textChanged, &TForm1::Edit5Change);
  Bind(this, Edit6, &QLineEdit::textChanged, &TForm1::Edit6Change);
  Bind(this, Button4, &QPushButton::clicked, &TForm1::Button4Click);
  Bind(this, Button5, &QPushButton::clicked, &TForm1::Button5Click);
  Bind(this, Button2, &QPushButton::clicked, &TForm1::Button2Click);
  Bind(this, Button3, &QPushButton::clicked, &TForm1::Button3Click);
  Bind(this, Button6, &QPushButton::clicked, &TForm1::Button6Click);
  Bind(this, Button7, &QPushButton::clicked, &TForm1::Button7Click);
}

bool TForm1::event(QEvent* event) {
  // The form is set up when it first comes up, before its first frame, whether or not the desktop
  // ever activates it (a bare X server or a Wayland compositor may not). Later activations, by a
  // closed dialog or a switch between programs, leave everything as it is.
  if (event->type() == QEvent::Show && !set_up_) {
    set_up_ = true;
    Application->Guard([this] { FormActivate(); });
  }
  return QWidget::event(event);
}

void TForm1::Button1Click() {
  SolveEquation(ControlsOf(*this));
}

void TForm1::Edit1KeyPress(QChar& key) {
  FilterCoefficientKey(Edit1->text(), Application->DecimalSeparator(), key,
                       [this] { Edit2->setFocus(); });
}

void TForm1::Edit2KeyPress(QChar& key) {
  FilterCoefficientKey(Edit2->text(), Application->DecimalSeparator(), key,
                       [this] { Edit3->setFocus(); });
}

void TForm1::Edit3KeyPress(QChar& key) {
  FilterCoefficientKey(Edit3->text(), Application->DecimalSeparator(), key,
                       [this] { Edit4->setFocus(); });
}

void TForm1::Edit4KeyPress(QChar& key) {
  FilterCoefficientKey(Edit4->text(), Application->DecimalSeparator(), key,
                       [this] { Edit5->setFocus(); });
}

void TForm1::Edit5KeyPress(QChar& key) {
  FilterCoefficientKey(Edit5->text(), Application->DecimalSeparator(), key,
                       [this] { Edit6->setFocus(); });
}

void TForm1::Edit6KeyPress(QChar& key) {
  FilterCoefficientKey(Edit6->text(), Application->DecimalSeparator(), key,
                       [this] { SolveEquation(ControlsOf(*this)); });
}

void TForm1::Edit1Change() {
  ClearResults(ControlsOf(*this).results);
}
void TForm1::Edit2Change() {
  ClearResults(ControlsOf(*this).results);
}
void TForm1::Edit3Change() {
  ClearResults(ControlsOf(*this).results);
}
void TForm1::Edit4Change() {
  ClearResults(ControlsOf(*this).results);
}
void TForm1::Edit5Change() {
  ClearResults(ControlsOf(*this).results);
}
void TForm1::Edit6Change() {
  ClearResults(ControlsOf(*this).results);
}

void TForm1::FormActivate() {
  Edit1->WriteText(QStringLiteral("1"));
  Edit2->setFocus();
  for (EditField* row : ControlsOf(*this).results.checks) row->hide();
  Label1->SetCaption(kQuinticTitle);
}

void TForm1::Button4Click() {
  ShowCheckRows(ControlsOf(*this).results);
}
void TForm1::Button5Click() {
  ApplyQuinticPreset(ControlsOf(*this));
}
void TForm1::Button2Click() {
  ApplyQuarticPreset(ControlsOf(*this));
}
void TForm1::Button3Click() {
  ApplyCubicPreset(ControlsOf(*this));
}
void TForm1::Button6Click() {
  ApplyQuadraticPreset(ControlsOf(*this));
}
void TForm1::Button7Click() {
  RewriteRootsForMathcad(ControlsOf(*this).results.roots);
}
