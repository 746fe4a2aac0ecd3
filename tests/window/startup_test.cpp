// The window as start-up leaves it: controls, layout, fonts, tab order, the one activation.
#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QtEndian>

#include "tests/window/window_support.h"

namespace {

// The family name a font gives itself in its name table (name 1 of the Windows platform, UTF-16).
QString OwnFamilyName(const QRawFont& font) {
  // A face without a name table yields an empty array here, and the function then returns an empty
  // name, which matches no expected family.
  const QByteArray table = font.fontTable("name");
  // Reads a big-endian 16-bit number, or -1 where two bytes no longer fit. Real values run from 0
  // to 65535, so -1 cannot be mistaken for one. For an empty table the count becomes -1 and the
  // loop below does not run.
  const auto u16 = [&table](qsizetype at) -> int {
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : -1;
  };
  // The header holds the number of records at byte 2 and the start of the string storage at byte
  // 4. String offsets in the records count from that storage, not from the start of the table.
  const int count = u16(2), strings = u16(4);
  for (int i = 0; i < count; ++i) {
    // Records are 12 bytes each and follow the 6-byte header: record 2 starts at 6 + 24 = 30, so
    // its name id is at 36, its length at 38 and its offset at 40.
    const qsizetype record = 6 + 12 * qsizetype(i);
    // The language of the record is not looked at, so a font with family names in several
    // languages gives the first one listed.
    if (u16(record) != 3 || u16(record + 6) != 1) continue;
    const qsizetype length = u16(record + 8), offset = strings + u16(record + 10);
    // A string that would run past the table ends the search with an empty name rather than
    // reading beyond the data.
    if (offset + length > table.size()) break;
    QString name;
    // The length is in bytes, two for each UTF-16 unit: 4 bytes at offset 100 are read at 100 and
    // 102. An odd last byte is left out.
    for (qsizetype at = offset; at + 1 < offset + length; at += 2) name += QChar(char16_t(u16(at)));
    return name;
  }
  return {};
}

}  // namespace

// Checks the form that window_ opens against literal values, so a change of layout, caption or
// order in the form has to be made in these tables as well. Tests of the one-time set-up first
// change what it writes, then look whether the change survives.
class StartupTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

 private slots:
  // Qt Test runs init before each test function, and once for each data row where there are any;
  // cleanup follows even when the test has failed.
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void start_up_state_is_A_one_focus_in_B_rows_hidden() {
    QCOMPARE(TextsOf(CoefficientFields()), QStringList({"1", "", "", "", "", ""}));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit2);
    QCOMPARE(Form1->Label1->text(),
             QStringLiteral("Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"));
    // The first caption has no space after its equals sign, unlike the other four. The comparison
    // is exact, so the difference is part of what is checked.
    QCOMPARE(TextsOf(RootLabels()), QStringList({"x1 =", "x2 = ", "x3 = ", "x4 = ", "x5 = "}));
    for (QLineEdit* field : RootFields())
      QVERIFY2(field->text().isEmpty() && field->isVisible(), qPrintable(field->objectName()));
    for (QLineEdit* row : CheckRowFields())
      QVERIFY2(row->text().isEmpty() && !row->isVisible(), qPrintable(row->objectName()));
  }

  void start_up_state_is_there_when_the_window_comes_up_unactivated() {
    // Builds a form that has not been shown. The empty Edit1 on the next line proves that the 1
    // comes from showing the form, not from building it.
    Application->CreateForm(Form1);
    QVERIFY(Form1->Edit1->text().isEmpty());
#if defined(Q_OS_WIN)
    // Windows activates a window as it shows it; this one comes up as where nothing activates it.
    Form1->setAttribute(Qt::WA_ShowWithoutActivating);
#endif
    Form1->show();
    // No event has run yet: the desktop has not activated the window, and may never do so.
    QVERIFY(!Form1->isActiveWindow());
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("1"));
    // The form is asked for its own focus widget, since the application has none while no window
    // is active. This is the field that gets the keyboard once the window is activated.
    QCOMPARE(Form1->focusWidget(), Form1->Edit2);
    QCOMPARE(Form1->Label1->text(),
             QStringLiteral("Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0"));
    for (QLineEdit* row : CheckRowFields())
      QVERIFY2(row->isHidden(), qPrintable(row->objectName()));

    // Neither a later first activation nor showing the window again sets it up a second time.
    PasteText(Form1->Edit1, "5");
    // Edit1 now holds 5, so a second set-up would show itself by writing 1 there again.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit2);
    // The set-up puts the focus in Edit2. Moving it to Edit3 makes a repeated set-up visible in
    // the focus too when the form is hidden and shown again.
    Form1->Edit3->setFocus();
    Form1->hide();
    Form1->show();
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("5"));
    QCOMPARE(Form1->focusWidget(), Form1->Edit3);
  }

  void desktop_file_name_is_the_id_of_the_menu_entry() {
#if defined(Q_OS_WIN)
    QSKIP("Windows has no menu entry file; the installer's Start menu entry has a flow of its own");
#endif
    const QString made = qEnvironmentVariable("QUINTIC_DESKTOP_ENTRY");
    QVERIFY2(!made.isEmpty(), "QUINTIC_DESKTOP_ENTRY names no menu entry");
    const QFileInfo entry_file(made);
    QVERIFY(!QGuiApplication::desktopFileName().isEmpty());
    // completeBaseName drops just the last suffix, so an id with dots in it stays whole:
    // a.b.c.desktop gives a.b.c, where baseName would give a.
    QCOMPARE(entry_file.completeBaseName(), QGuiApplication::desktopFileName());
    QFile entry(entry_file.filePath());
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
    // Split into lines so that the entries below must match whole lines: Exec=quintic with an
    // argument after it would not pass.
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Icon=") + QGuiApplication::desktopFileName()));
    QVERIFY(lines.contains(QStringLiteral("Exec=quintic")));
  }

  void the_form_is_built_in_its_font_and_leaves_the_application_font_alone() {
    // The dialogs keep the application font; the form's font stands in only while it is built.
    const QFont application_font = QApplication::font();
    Application->CreateForm(Form1);
    QCOMPARE(QApplication::font(), application_font);
    QCOMPARE(Form1->font(), FormFont());
    // If both fonts were equal, the comparison of the application font before and after would hold
    // even for a form that had replaced it.
    QVERIFY(FormFont() != application_font);
  }

  void window_has_its_caption_place_and_size() {
    QCOMPARE(Form1->windowTitle(),
             QStringLiteral("Решение алгебраического уравнения пятой степени"));
    // pos() counts from the outer corner of the window frame, while size() leaves the frame out.
    QCOMPARE(Form1->pos(), QPoint(100, 1));
    QCOMPARE(Form1->size(), QSize(800, 543));
  }

  void the_form_holds_36_controls_with_their_names_and_order() {
    const QStringList declared = {"Label1",  "Edit1",   "Edit2",   "Edit3",   "Edit5",   "Edit6",
                                  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",
                                  "Edit4",   "Edit7",   "Edit8",   "Edit9",   "Edit10",  "Edit11",
                                  "Edit12",  "Edit13",  "Edit14",  "Edit15",  "Edit16",  "Label8",
                                  "Label9",  "Label10", "Label11", "Label12", "Button1", "Button2",
                                  "Button3", "Button4", "Button5", "Button6", "Button7", "Label13"};
    QStringList children;
    // children() gives the controls in the order they were added to the form, unless one was
    // raised or lowered since. Children that are not widgets are passed over.
    for (QObject* child : Form1->children())
      if (child->isWidgetType()) children << child->objectName();
    QCOMPARE(children, declared);
  }

  void labels_have_their_place_caption_and_font() {
    // Position and height must match exactly, the width within 2 pixels or a fiftieth, whichever
    // is more: Label1 may differ by 608 / 50 = 12 pixels, Label2 by 2, as 43 / 50 gives 0.
    struct Row {
      QLabel* label;
      QRect geometry;
      const char* caption;
      int pixel_size;
    };
    const Row rows[] = {
        {Form1->Label1, {16, 8, 608, 27}, "Решение уравнения A*x^5+B*x^4+C*x^3+D*x^2+E*x+F=0", 24},
        {Form1->Label2, {16, 48, 43, 27}, "A = ", 24},
        {Form1->Label3, {16, 88, 42, 27}, "B = ", 24},
        {Form1->Label4, {16, 128, 42, 27}, "C = ", 24},
        {Form1->Label5, {400, 48, 37, 27}, "D =", 24},
        {Form1->Label6, {400, 88, 41, 27}, "E = ", 24},
        {Form1->Label7, {400, 128, 33, 27}, "F =", 24},
        {Form1->Label8, {216, 176, 44, 27}, "x1 =", 24},
        {Form1->Label9, {216, 208, 50, 27}, "x2 = ", 24},
        {Form1->Label10, {216, 240, 50, 27}, "x3 = ", 24},
        {Form1->Label11, {216, 272, 50, 27}, "x4 = ", 24},
        {Form1->Label12, {216, 304, 50, 27}, "x5 = ", 24},
        {Form1->Label13,
         {136, 344, 555, 19},
         "Вывод корней уравнений третьей и четвёртой степеней - в файле help\\Algebra.htm",
         16},
    };
    for (const Row& row : rows) {
      const QString name = row.label->objectName();
      QCOMPARE(row.label->text(), QString::fromUtf8(row.caption));
      QCOMPARE(row.label->pos(), row.geometry.topLeft());
      QCOMPARE(row.label->height(), row.geometry.height());
      // Laid out at the natural width of the caption: Liberation Serif stands in for Times New
      // Roman with the same advance widths, give or take the hinting of small sizes.
      QVERIFY2(
          qAbs(row.label->width() - row.geometry.width()) <= qMax(2, row.geometry.width() / 50),
          qPrintable(name + " width " + QString::number(row.label->width())));
      // QFontInfo describes the face the system matched, while family() on the next line returns
      // the name that was asked for, whatever face draws it.
      QCOMPARE(QFontInfo(row.label->font()).pixelSize(), row.pixel_size);
      QCOMPARE(row.label->font().family(), QStringLiteral("Times New Roman"));
    }
    QCOMPARE(Form1->Label13->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText),
             Form1->palette().color(QPalette::WindowText));
  }

  void times_new_roman_resolves_to_a_metric_compatible_face() {
    const QFontInfo info(Form1->font());
#if defined(Q_OS_WIN)
    // Windows names the face by the family asked for, even where a replacement draws it (Wine).
    QCOMPARE(info.family(), QStringLiteral("Times New Roman"));
#else
    QCOMPARE(info.family(), QStringLiteral("Liberation Serif"));
#endif
    QCOMPARE(info.pixelSize(), 16);
  }

  void every_control_draws_its_latin_and_cyrillic_text_in_liberation_serif() {
    // The faces that really draw a text of both scripts and digits, each told by its own name
    // table, after Qt has merged in other faces for characters the first one lacks: Liberation
    // Serif has the metrics of Times New Roman, which it stands in for (fonts-liberation on Linux,
    // a font replacement in the Wine prefixes of the Windows tests).
    // A root's text is digits and Latin alone; a check row's starts in Cyrillic.
    const QStringList samples = {QStringLiteral("0,556703851282212 +i*  -0,291335896712804"),
                                 QStringLiteral("Для x1:  6,79E-15  + i * 0"),
                                 QStringLiteral("Решение x1 = Проверка ёЁ")};
    const QList<QWidget*> controls = Form1->findChildren<QWidget*>(
        QRegularExpression(QStringLiteral("^(Label|Edit|Button)[0-9]+$")));
    // Without this count, a pattern that matched nothing would leave the loop empty and the test
    // would pass.
    QCOMPARE(int(controls.size()), 36);
    for (const QWidget* control : controls) {
      for (const QString& sample : samples) {
        QTextLayout layout(sample, control->font());
        // Glyph runs exist only after a line has been laid out, so these three calls must come
        // before glyphRuns().
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList faces;
        // A text drawn with several faces is split into at least one run for each, so a fallback
        // face for the Cyrillic letters would add a second name to the list.
        for (const QGlyphRun& run : layout.glyphRuns()) {
          const QString face = OwnFamilyName(run.rawFont());
          if (!faces.contains(face)) faces << face;
        }
        // The list must hold exactly this one name: a second face, an unreadable name or a layout
        // without glyphs all fail.
        QVERIFY2(faces == QStringList{QStringLiteral("Liberation Serif")},
                 qPrintable(control->objectName() + " draws «" + sample + "» in «" +
                            faces.join("», «") + "»"));
      }
    }
  }

  void edit_fields_have_their_place_and_read_only_flag() {
    struct Row {
      QLineEdit* field;
      QPoint place;
      int width;
      bool read_only;
    };
    // Edit4 stands at the place of D, above Edit5 and Edit6 in the right column, although it comes
    // after them in the order of creation.
    const Row rows[] = {
        {Form1->Edit1, {64, 48}, 305, false},   {Form1->Edit2, {64, 88}, 305, false},
        {Form1->Edit3, {64, 128}, 305, false},  {Form1->Edit5, {448, 88}, 305, false},
        {Form1->Edit6, {448, 128}, 305, false}, {Form1->Edit4, {448, 48}, 305, false},
        {Form1->Edit7, {272, 176}, 513, true},  {Form1->Edit8, {272, 208}, 513, true},
        {Form1->Edit9, {272, 240}, 513, true},  {Form1->Edit10, {272, 272}, 513, true},
        {Form1->Edit11, {272, 304}, 513, true}, {Form1->Edit12, {128, 368}, 657, true},
        {Form1->Edit13, {128, 400}, 657, true}, {Form1->Edit14, {128, 432}, 657, true},
        {Form1->Edit15, {128, 464}, 657, true}, {Form1->Edit16, {128, 496}, 657, true},
    };
    for (const Row& row : rows) {
      const QString name = row.field->objectName();
      QCOMPARE(row.field->geometry(), QRect(row.place, QSize(row.width, 27)));
      QVERIFY2(row.field->isReadOnly() == row.read_only, qPrintable(name));
      QCOMPARE(QFontInfo(row.field->font()).pixelSize(), 16);
      // Read-only fields take the focus by Tab and by click as well, so results can be selected
      // from the keyboard.
      QCOMPARE(row.field->focusPolicy(), Qt::StrongFocus);
    }
  }

  void buttons_have_their_place_caption_and_font() {
    struct Row {
      QPushButton* button;
      QRect geometry;
      const char* caption;
      int pixel_size;
      bool wraps;
    };
    const Row rows[] = {
        {Form1->Button1, {8, 160, 129, 41}, "Вычислить", 24, false},
        {Form1->Button2, {8, 280, 89, 65}, "Уравнение четвёртой степени", 16, true},
        {Form1->Button3, {112, 208, 91, 49}, "Кубическое уравнение", 16, true},
        {Form1->Button4, {8, 400, 113, 41}, "Проверка", 24, false},
        {Form1->Button5, {8, 208, 89, 65}, "Уравнение пятой степени", 16, true},
        {Form1->Button6, {120, 272, 89, 49}, "Квадратное уравнение", 16, true},
        {Form1->Button7, {8, 464, 105, 65}, "Для копирования в Mathcad", 16, true},
    };
    for (const Row& row : rows) {
      QCOMPARE(row.button->geometry(), row.geometry);
      QCOMPARE(row.button->text(), QString::fromUtf8(row.caption));
      QCOMPARE(QFontInfo(row.button->font()).pixelSize(), row.pixel_size);
      // The cast succeeds just for a WrapButton, which ties the class of each button to its row:
      // the five captions of 16 pixels wrap, the two of 24 do not.
      QCOMPARE(qobject_cast<WrapButton*>(row.button) != nullptr, row.wraps);
      QVERIFY(!row.button->isDefault() && !row.button->autoDefault());
    }
    QCOMPARE(Form1->Button1->palette().color(QPalette::ButtonText), QColor(Qt::black));
  }

  void tab_walks_A_B_C_E_F_D_then_results_skipping_hidden_rows() {
    const QStringList expected = {"Edit2",   "Edit3",   "Edit5",   "Edit6",   "Edit4",   "Edit7",
                                  "Edit8",   "Edit9",   "Edit10",  "Edit11",  "Button1", "Button2",
                                  "Button3", "Button4", "Button5", "Button6", "Button7", "Edit1"};
    // Starting in Edit1 and ending there after 18 Tabs shows that the chain closes, with Edit12 to
    // Edit16 left out while they are hidden.
    Form1->Edit1->setFocus();
    QStringList walked;
    for (int i = 0; i < expected.size(); ++i) {
      // The key goes to whichever widget has the focus at that moment, since each Tab moves it on.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
  }

  void tab_visits_the_check_rows_once_they_are_shown() {
    QTest::mouseClick(Form1->Button4, Qt::LeftButton);
    // Starts from the last root field, so that the sixth Tab, landing on Button1, shows the check
    // rows sit between the two.
    Form1->Edit11->setFocus();
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, QStringList({"Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Button1"}));
  }

  void activation_sets_up_the_form_only_once() {
    PasteText(Form1->Edit1, "5");
    Form1->Edit3->setFocus();
    // Another window takes the activation and gives it back, as a dialog or another program does.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation arrives through the event loop. Without this wait the form might never lose it,
    // and the test would pass without a second activation having taken place.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.close();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("5"));
    QCOMPARE(QApplication::focusWidget(), Form1->Edit3);
  }

  void fields_and_buttons_carry_russian_accessible_names() {
    QStringList expected = {"Коэффициент A", "Коэффициент B", "Коэффициент C",
                            "Коэффициент D", "Коэффициент E", "Коэффициент F"};
    for (int i = 1; i <= 5; ++i) expected << QStringLiteral("Корень x%1").arg(i);
    for (int i = 1; i <= 5; ++i) expected << QStringLiteral("Проверка корня x%1").arg(i);
    expected << "Вычислить"
             << "Уравнение четвёртой степени"
             << "Кубическое уравнение"
             << "Проверка"
             << "Уравнение пятой степени"
             << "Квадратное уравнение"
             << "Для копирования в Mathcad";
    QStringList names;
    // Fields are looked up by number, not in Tab order: Edit1 to Edit6 are A to F, Edit7 to Edit11
    // the roots, Edit12 to Edit16 the check rows.
    for (int i = 1; i <= 16; ++i) {
      QWidget* field = Form1->findChild<QWidget*>(QStringLiteral("Edit%1").arg(i));
      names << QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
    }
    for (int i = 1; i <= 7; ++i) {
      QWidget* button = Form1->findChild<QWidget*>(QStringLiteral("Button%1").arg(i));
      names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    }
    QCOMPARE(names, expected);
    // The numbers of labels and fields do not run in step, so the pairs are checked by what they
    // caption: A is Label2 with Edit1, D is Label5 with Edit4.
    QCOMPARE(Form1->Label2->buddy(), Form1->Edit1);
    QCOMPARE(Form1->Label5->buddy(), Form1->Edit4);
  }

  void program_has_its_own_32_pixel_icon_in_16_colours() {
    const QIcon icon = Form1->windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    // The ratio of 1.0 keeps the image at 32 device pixels at any scale factor; an enlarged icon
    // could contain blended colours and exceed the limit.
    const QImage image = icon.pixmap(QSize(32, 32), 1.0).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    // A transparent pixel counts as a colour too, since QRgb includes alpha. More than 2 rules out
    // a blank or two-tone image.
    QVERIFY(colours.size() > 2 && colours.size() <= 16);
  }

  void the_window_scales_as_a_whole() {
    // Run also with QT_SCALE_FACTOR=2: every place and size above stays in logical pixels while
    // the device draws twice as many.
    const double factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0;
    // A scale factor that is not a number reads as 0 and fails here.
    QCOMPARE(Form1->devicePixelRatioF(), factor);
    QCOMPARE(Form1->Edit16->geometry(), QRect(128, 496, 657, 27));
  }

  void resizing_moves_no_control() {
    const QRect before = Form1->Edit16->geometry();
    Form1->resize(1200, 900);
    QCOMPARE(Form1->Edit16->geometry(), before);
    // At this size Edit16, whose top is at 496, lies wholly below the visible area and must still
    // keep its place.
    Form1->resize(400, 300);
    QCOMPARE(Form1->Edit16->geometry(), before);
  }
};

QUINTIC_WINDOW_TEST_MAIN(StartupTest)
#include "startup_test.moc"
