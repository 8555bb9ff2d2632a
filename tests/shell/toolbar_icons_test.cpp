// The toolbar's icons and the program's icon as the screen draws them: present,
// visible and drawn afresh at double scale, and each entry's icon its own.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <vector>

#include "shell/toolbar_icons.h"

using namespace xiaoxi;

namespace {

struct NamedIcon {
    const char* name;
    QIcon (*make)();
};

const std::vector<NamedIcon>& entryIcons() {
    namespace icons = toolbar_icons;
    static const std::vector<NamedIcon> all = {
        {"search", icons::search},
        {"save", icons::save},
        {"positiveOnly", icons::positiveOnly},
        {"integerOnly", icons::integerOnly},
        {"showCorrectAnswer", icons::showCorrectAnswer},
        {"mixedOff", icons::mixedOff},
        {"mixedOn", icons::mixedOn},
        {"fillInBlank", icons::fillInBlank},
        {"correctWrongAnswers", icons::correctWrongAnswers},
        {"deleteRow", icons::deleteRow},
        {"clearTable", icons::clearTable},
        {"clearArchive", icons::clearArchive},
        {"help", icons::help},
        {"notebook", icons::notebook},
        {"timedTest", icons::timedTest},
        {"statistics", icons::statistics},
        {"questionSettings", icons::questionSettings},
        {"worksheet", icons::worksheet},
        {"exportGrid", icons::exportGrid},
        {"exportArchive", icons::exportArchive},
    };
    return all;
}

constexpr int normalSide = 16;
// What the toolbar asks for at 200 % display scale.
constexpr int doubleScaleSide = 32;

QImage render(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool hasVisiblePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// At 200 % the screen has two device pixels to each side of a logical one, and
// a sharp icon is drawn with all of them.
QSize deviceSize(int side) {
    const auto scaled = static_cast<int>(side * qApp->devicePixelRatio());
    return {scaled, scaled};
}

class ToolbarIconsTest : public QObject {
    Q_OBJECT

private:
    static void addEntryRows() {
        QTest::addColumn<int>("entry");
        for (int i = 0; i < static_cast<int>(entryIcons().size()); ++i) {
            QTest::newRow(entryIcons()[i].name) << i;
        }
    }

    static QIcon entryIcon(int entry) { return entryIcons()[entry].make(); }

private slots:
    // A raster icon stays at its own size when asked for a larger one, so a render
    // of exactly the asked size shows that the drawing scales.
    void entryIconIsDrawnAtNormalAndDoubleScale_data() { addEntryRows(); }

    void entryIconIsDrawnAtNormalAndDoubleScale() {
        QFETCH(int, entry);
        const QIcon icon = entryIcon(entry);
        QVERIFY(!icon.isNull());
        for (int side : {normalSide, doubleScaleSide}) {
            const QImage image = render(icon, side);
            QCOMPARE(image.size(), deviceSize(side));
            QVERIFY2(hasVisiblePixel(image),
                     qPrintable(QStringLiteral("blank at %1 px").arg(side)));
        }
    }

    // The toolbar disables entries at times; the user must still see them, greyed.
    void disabledEntryIconIsVisibleAndGreyed_data() { addEntryRows(); }

    void disabledEntryIconIsVisibleAndGreyed() {
        QFETCH(int, entry);
        const QIcon icon = entryIcon(entry);
        const QImage disabled = render(icon, normalSide, QIcon::Disabled);
        QVERIFY(hasVisiblePixel(disabled));
        QVERIFY(disabled != render(icon, normalSide));
    }

    void mixedModeIconsDiffer() {
        for (int side : {normalSide, doubleScaleSide}) {
            QVERIFY2(
                render(toolbar_icons::mixedOff(), side) != render(toolbar_icons::mixedOn(), side),
                qPrintable(QStringLiteral("alike at %1 px").arg(side)));
        }
    }

    void entryIconsDifferFromOneAnother() {
        const auto& all = entryIcons();
        for (int side : {normalSide, doubleScaleSide}) {
            std::vector<QImage> images;
            for (const NamedIcon& named : all) {
                images.push_back(render(named.make(), side));
            }
            for (size_t a = 0; a < all.size(); ++a) {
                for (size_t b = a + 1; b < all.size(); ++b) {
                    QVERIFY2(
                        images[a] != images[b],
                        qPrintable(QStringLiteral("%1 and %2 alike at %3 px")
                                       .arg(QLatin1String(all[a].name), QLatin1String(all[b].name))
                                       .arg(side)));
                }
            }
        }
    }

    // The sizes the window title, the task switcher and the desktop's menus use.
    void programIconIsDrawnAtDesktopSizes_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("16 px") << 16;
        QTest::newRow("48 px") << 48;
        QTest::newRow("256 px") << 256;
    }

    void programIconIsDrawnAtDesktopSizes() {
        QFETCH(int, side);
        const QIcon icon = toolbar_icons::programIcon();
        QVERIFY(!icon.isNull());
        const QImage image = render(icon, side);
        QCOMPARE(image.size(), deviceSize(side));
        QVERIFY(hasVisiblePixel(image));
    }
};

QTEST_MAIN(ToolbarIconsTest)
#include "toolbar_icons_test.moc"
