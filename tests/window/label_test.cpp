// The labels are as wide as their captions as drawn, at any scale: no caption is cut, and a
// caption the program writes resizes its label. Run at several scale factors.
#include <QImage>
#include <QPixmap>

#include "tests/window/window_support.h"

namespace {

// Every label of the form, an AutoSizeLabel or not.
QList<QLabel*> Labels() {
  return Form1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
}

// The first and last device-pixel columns of an image that differ from its top-left pixel, the
// background; {-1, -1} when there is no ink.
std::pair<int, int> InkColumns(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The font the label draws with, every property set: a parentless reference label would otherwise
// take what the label inherits (its family, from the window) from the application font instead.
QFont DrawnFont(const QLabel* label) {
  QFont font = label->font();
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

// Room to the right of the reference label, where a cut caption would have drawn on.
constexpr int kRoom = 40;

// The caption drawn by a label of the same font, colours and height, with room to spare.
QImage UnboundedCaption(const QLabel* label) {
  QLabel reference;
  reference.setFont(DrawnFont(label));
  reference.setPalette(label->palette());
  reference.setAutoFillBackground(true);
  reference.setAlignment(label->alignment());
  reference.setText(label->text());
  reference.resize(label->width() + kRoom, label->height());
  return reference.grab().toImage();
}

// The label as the window shows it: whatever ink lies beyond its right edge is cut.
QImage CaptionInWindow(QLabel* label) {
  return label->grab().toImage();
}

// Every label draws its caption whole, and is no wider than the caption needs.
void ExpectCaptionsWhole() {
  for (QLabel* label : Labels()) {
    const QString name = label->objectName() + " «" + label->text() + "»";
    const auto shown = InkColumns(CaptionInWindow(label));
    const auto whole = InkColumns(UnboundedCaption(label));
    QVERIFY2(shown == whole, qPrintable(name + QString(" inked columns %1..%2 of %3..%4")
                                                   .arg(shown.first)
                                                   .arg(shown.second)
                                                   .arg(whole.first)
                                                   .arg(whole.second)));
    if (label->text().isEmpty()) continue;
    QLabel reference(label->text());
    reference.setFont(DrawnFont(label));
    QVERIFY2(qAbs(label->width() - reference.sizeHint().width()) <= 2,
             qPrintable(name + QString(" is %1 wide for a caption of %2")
                                   .arg(label->width())
                                   .arg(reference.sizeHint().width())));
  }
}

}  // namespace

class LabelTest : public QObject {
  Q_OBJECT

 private:
  WindowFixture window_;

 private slots:
  void init() { window_.Open(); }
  void cleanup() { window_.Close(); }

  void the_note_and_every_caption_are_drawn_whole() {
    QCOMPARE(Form1->Label13->text(),
             QStringLiteral("Вывод корней уравнений третьей и четвёртой степеней - в файле "
                            "help\\Algebra.htm"));
    ExpectCaptionsWhole();
  }

  // Shorter and longer captions than the form's: the linear case, then the quintic preset.
  void captions_the_program_writes_resize_their_labels() {
    EnterCoefficients({"0", "0", "0", "0", "2", "-3"});
    Solve();
    QCOMPARE(Form1->Label1->text(), QStringLiteral("Решение линейного уравнения:"));
    QCOMPARE(Form1->Label8->text(), QStringLiteral(" x = "));
    ExpectCaptionsWhole();
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    QCOMPARE(Form1->Label8->text(), QStringLiteral("x1 = "));
    ExpectCaptionsWhole();
  }
};

QUINTIC_WINDOW_TEST_MAIN(LabelTest)
#include "label_test.moc"
