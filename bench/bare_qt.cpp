// The benchmarks' yardstick: a bare Qt 6 Widgets program that shows what
// Vantor shows at start, written the plain Qt way, and ends itself at the same
// moment as vantor_bench: the first idle moment after the first paint.
//
// What it shows follows its switches, so the comparison can follow Vantor:
//   (none)       main window "Vantor": menu bar, toolbar, status bar, MDI area
//   --no-bars    without the toolbar and the status bar
//   --document   plus one document window "Vantor1" greeting with
//                "Hello, World!"; the menu bar is the document one
//   --split      (implies --document) the document window split in two panes,
//                the greeting on the left, a line figure X on the right
//   --stay       runs until File > Exit, as Vantor does, for the interactive
//                benchmark: File > New (Ctrl+N) opens document window
//                "Vantor2", "Vantor3" ... placed as Vantor cascades them, and
//                Ctrl+F4 or File > Close closes the active one
//   --default-size  document windows keep the size Qt gives them instead of
//                Vantor's three quarters of the MDI area (still cascaded)
//
// As Vantor does, the document windows share one icon, the status bar shows
// CAP, NUM and SCRL only while the lock is on (following XKB's indicator
// events), the split bar is moved as an outline (Qt's rubber band) and is
// fixed where it is let go, View > XView and View > Y View put a new X or Y
// figure in the right pane, and Ctrl+F8 sizes the active document window
// from the keyboard (its system menu's Size).
#include "bench/startprobe.h"
// XCB and its XKB extension, for the lock indicators (headers only).
#include "platform/keys/xcbxkb.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

namespace {

struct Options {
    bool bars = true;
    bool document = false;
    bool split = false;
    bool stay = false;
    bool defaultSize = false;
};

// The toolbar image strip, with the four fixed greys replaced by the palette's
// button colours, the way Vantor loads it.
QImage ToolbarStrip()
{
    QImage strip(QStringLiteral(":/vantor/toolbar128.bmp"));
    if (strip.format() != QImage::Format_Indexed8)
        return strip;
    const QPalette palette = QApplication::palette();
    const struct {
        QRgb from;
        QPalette::ColorRole to;
    } replacements[] = {
        {qRgb(0, 0, 0), QPalette::ButtonText},
        {qRgb(128, 128, 128), QPalette::Dark},
        {qRgb(192, 192, 192), QPalette::Button},
        {qRgb(255, 255, 255), QPalette::Light},
    };
    QList<QRgb> colours = strip.colorTable();
    for (QRgb& colour : colours) {
        for (const auto& r : replacements) {
            if (colour == r.from) {
                colour = palette.color(r.to).rgb();
                break;
            }
        }
    }
    strip.setColorTable(colours);
    return strip;
}

void AddToolBar(QMainWindow& window, const Options& options)
{
    QToolBar* bar = window.addToolBar(QStringLiteral("Standard"));
    bar->setIconSize(QSize(16, 15));
    const QImage strip = ToolbarStrip();
    // Slots in order; an empty name is a gap. Buttons take the images in order.
    // Commands nobody answers at start show disabled, as in Vantor.
    const struct {
        const char* name;
        bool enabled;
    } buttons[] = {
        {"New", true},    {"Open", true}, {"Save", options.document}, {"", false},     {"Cut", false}, {"Copy", false},
        {"Paste", false}, {"", false},    {"Print", false},           {"About", true},
    };
    int image = 0;
    for (const auto& slot : buttons) {
        if (!*slot.name) {
            bar->addSeparator();
            continue;
        }
        QAction* button = bar->addAction(QIcon(QPixmap::fromImage(strip.copy(image * 16, 0, 16, 15))),
                                         QString::fromLatin1(slot.name));
        button->setEnabled(slot.enabled);
        ++image;
    }
}

// The status bar's lock indicators: each label keeps its text's width and
// shows the text only while its lock is on. XKB tells the indicators' state
// as it changes (indicators 0, 1 and 2 are Caps, Num and Scroll Lock in
// XKB's default map); nothing is asked of the server after the start.
class LockIndicators : public QAbstractNativeEventFilter {
public:
    explicit LockIndicators(QStatusBar& bar)
    {
        const char* const texts[] = {"CAP", "NUM", "SCRL"};
        for (int i = 0; i < 3; ++i) {
            m_texts[i] = QString::fromLatin1(texts[i]);
            m_labels[i] = new QLabel;
            m_labels[i]->setMinimumWidth(m_labels[i]->fontMetrics().horizontalAdvance(m_texts[i]));
            bar.addPermanentWidget(m_labels[i]);
        }
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        const xcb_query_extension_reply_t* xkb =
            m_connection ? xcb_get_extension_data(m_connection, &xcb_xkb_id) : nullptr;
        if (!xkb || !xkb->present)
            return;
        m_firstEvent = xkb->first_event;
        const std::uint16_t events = XCB_XKB_EVENT_TYPE_INDICATOR_STATE_NOTIFY;
        xcb_xkb_select_events(m_connection, XCB_XKB_ID_USE_CORE_KBD, events, 0, events, 0, 0, nullptr);
        const xcb_xkb_get_indicator_state_cookie_t cookie =
            xcb_xkb_get_indicator_state(m_connection, XCB_XKB_ID_USE_CORE_KBD);
        if (xcb_xkb_get_indicator_state_reply_t* reply =
                xcb_xkb_get_indicator_state_reply(m_connection, cookie, nullptr)) {
            Show(reply->state);
            std::free(reply);
        }
        qApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == m_firstEvent &&
            event->pad0 == XCB_XKB_INDICATOR_STATE_NOTIFY)
            Show(static_cast<const xcb_xkb_indicator_state_notify_event_t*>(message)->state);
        return false;
    }

private:
    void Show(std::uint32_t state)
    {
        for (int i = 0; i < 3; ++i) {
            const QString& text = (state >> i) & 1u ? m_texts[i] : QString();
            if (m_labels[i]->text() != text)
                m_labels[i]->setText(text);
        }
    }

    xcb_connection_t* m_connection = nullptr;
    std::uint8_t m_firstEvent = 0;
    QString m_texts[3];
    QLabel* m_labels[3] = {};
};

void AddStatusBar(QMainWindow& window, std::optional<LockIndicators>& locks)
{
    QStatusBar* bar = window.statusBar();
    bar->showMessage(QStringLiteral("Ready"));
    locks.emplace(*bar);
}

void AddMenus(QMainWindow& window, QMdiArea& area, const Options& options, const std::function<void()>& newDocument,
              const std::function<void(bool)>& showFigure)
{
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* fileNew = file->addAction(QStringLiteral("&New"));
    fileNew->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    QObject::connect(fileNew, &QAction::triggered, &window, newDocument);
    file->addAction(QStringLiteral("&Open..."))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    if (options.document) {
        QObject::connect(file->addAction(QStringLiteral("&Close")), &QAction::triggered, &area,
                         &QMdiArea::closeActiveSubWindow);
        file->addAction(QStringLiteral("&Save"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        file->addAction(QStringLiteral("Save &As..."));
    }
    file->addSeparator();
    file->addAction(QStringLiteral("Recent File"))->setEnabled(false);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);

    if (options.document) {
        QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("&Undo"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
        edit->addSeparator();
        edit->addAction(QStringLiteral("Cu&t"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
        edit->addAction(QStringLiteral("&Copy"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
        edit->addAction(QStringLiteral("&Paste"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    }

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    for (const char* text : {"&Toolbar", "&Status Bar"}) {
        QAction* toggle = view->addAction(QString::fromLatin1(text));
        toggle->setCheckable(true);
        toggle->setChecked(options.bars);
    }
    if (options.document) {
        view->addSeparator();
        auto* figures = new QActionGroup(view);
        QAction* x = figures->addAction(QStringLiteral("&XView"));
        QAction* y = figures->addAction(QStringLiteral("&Y View"));
        for (QAction* figure : {x, y}) {
            figure->setCheckable(true);
            view->addAction(figure);
            QObject::connect(figure, &QAction::triggered, &window,
                             [showFigure, y, figure] { showFigure(figure == y); });
        }
        x->setChecked(true);

        QMenu* windows = bar->addMenu(QStringLiteral("&Window"));
        for (const char* text : {"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "S&plit"})
            windows->addAction(QString::fromLatin1(text));
    }

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About Vantor..."));
}

// The left pane: "Hello, World!" at (10, 10) in the default font. Like
// Vantor's active view it has the keyboard focus, so a key travels from it
// up through the document window as in Vantor.
class GreetingPane : public QWidget {
public:
    GreetingPane() { setFocusPolicy(Qt::ClickFocus); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect box(10, 10, width(), height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("Hello, World!"));
    }
};

// The right pane: an X from corner to corner, the far corners (width,
// height) lying just outside the pane as Vantor's strokes end there; or a Y,
// its arms from the top corners to the centre and its stem from there down.
class FigurePane : public QWidget {
public:
    explicit FigurePane(bool y = false) : m_y(y)
    {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (!m_y) {
            painter.drawLine(0, 0, width(), height());
            painter.drawLine(width(), 0, 0, height());
            return;
        }
        const QPoint centre(width() / 2, height() / 2);
        painter.drawLine(QPoint(0, 0), centre);
        painter.drawLine(centre, QPoint(width(), 0));
        painter.drawLine(centre, QPoint(width() / 2, height()));
    }

private:
    bool m_y;
};

// Document window "Vantor<number>". Like Vantor's, it takes three quarters of
// the MDI area (the panes have no size of their own to offer; the still hidden
// main window is laid out first for that) and sits one caption height further
// down and right than the window before it, starting over at the corner as
// Vantor's do. With --default-size the window keeps the size QMdiArea gives
// it.
void AddDocument(QMdiArea& area, const Options& options, int number, const QIcon& icon)
{
    auto* greeting = new GreetingPane;
    QWidget* content = greeting;
    if (options.split) {
        // Vantor's look: a 2-pixel border, a 7-pixel bar, the left pane 100 wide.
        auto* splitter = new QSplitter(Qt::Horizontal);
        splitter->addWidget(greeting);
        splitter->addWidget(new FigurePane);
        splitter->setHandleWidth(7);
        splitter->setOpaqueResize(false);
        splitter->setContentsMargins(2, 2, 2, 2);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({100, 1});
        content = splitter;
    }
    // The panes on the window colour; a splitter's border and bar on the face colour.
    if (auto* splitter = qobject_cast<QSplitter*>(content)) {
        for (int i = 0; i < splitter->count(); ++i) {
            splitter->widget(i)->setBackgroundRole(QPalette::Base);
            splitter->widget(i)->setAutoFillBackground(true);
        }
    }
    content->setBackgroundRole(options.split ? QPalette::Button : QPalette::Base);
    content->setAutoFillBackground(true);
    const int before = int(area.subWindowList().size());
    QMdiSubWindow* sub = area.addSubWindow(content);
    sub->setWindowTitle(QStringLiteral("Vantor%1").arg(number));
    sub->setWindowIcon(icon);
    area.window()->layout()->activate();
    const QSize room = area.contentsRect().size();
    if (!options.defaultSize)
        sub->resize(room.width() * 3 / 4, room.height() * 3 / 4);
    // Starting over at the corner when the next step would leave the area.
    const int caption = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    const int steps = caption > 0 ? std::min(room.width() - sub->width(), room.height() - sub->height()) / caption : 0;
    const int offset = steps > 0 ? (before % (steps + 1)) * caption : 0;
    sub->move(offset, offset);
    sub->show();
    greeting->setFocus();
}

// Ends the program at the first moment the event queue runs empty after a
// paint: reports the OpenGL state, then closes the main window, which ends
// the event loop.
class EndAtFirstIdle : public QObject {
public:
    explicit EndAtFirstIdle(QMainWindow* window) : m_window(window)
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &EndAtFirstIdle::OnIdle);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return QObject::eventFilter(watched, event);
    }

private:
    void OnIdle()
    {
        if (m_done || !m_painted)
            return;
        m_done = true;
        std::fprintf(stderr, "bare_qt_bench: opengl-loaded=%d first-idle-ns=%lld threads=%d\n",
                     AfxOpenGLLoaded() ? 1 : 0, AfxMonotonicNanoseconds(), AfxThreadCount());
        m_window->close();
    }

    QMainWindow* m_window;
    bool m_painted = false;
    bool m_done = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantor"));

    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-bars") == 0) {
            options.bars = false;
        } else if (std::strcmp(argv[i], "--document") == 0) {
            options.document = true;
        } else if (std::strcmp(argv[i], "--split") == 0) {
            options.document = options.split = true;
        } else if (std::strcmp(argv[i], "--stay") == 0) {
            options.stay = true;
        } else if (std::strcmp(argv[i], "--default-size") == 0) {
            options.defaultSize = true;
        } else {
            std::fprintf(stderr, "usage: %s [--no-bars] [--document] [--split] [--stay] [--default-size]\n", argv[0]);
            return 2;
        }
    }

    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(options.document ? QStringLiteral("Vantor - Vantor1") : QStringLiteral("Vantor"));
    window->setWindowIcon(QIcon(QStringLiteral(":/vantor/icon128.ico")));
    // Vantor's frame takes three quarters of the screen's work area; the same
    // size paints the same number of pixels.
    if (QScreen* screen = window->screen()) {
        const QSize room = screen->availableGeometry().size();
        window->resize(room.width() * 3 / 4, room.height() * 3 / 4);
    }
    auto* area = new QMdiArea;
    area->setFrameShape(QFrame::StyledPanel);
    area->setFrameShadow(QFrame::Sunken);
    int documents = 0;
    const QIcon documentIcon(QStringLiteral(":/vantor/icon129.ico"));
    // View > XView and View > Y View: a new figure pane in place of the active
    // window's right pane, as Vantor makes a new view; the old one goes.
    const auto showFigure = [area](bool y) {
        QMdiSubWindow* sub = area->currentSubWindow();
        if (auto* splitter = sub ? qobject_cast<QSplitter*>(sub->widget()) : nullptr)
            delete splitter->replaceWidget(1, new FigurePane(y));
    };
    std::optional<LockIndicators> locks;
    AddMenus(
        *window, *area, options, [&] { AddDocument(*area, options, ++documents, documentIcon); }, showFigure);
    if (options.bars) {
        AddToolBar(*window, options);
        AddStatusBar(*window, locks);
    }
    window->setCentralWidget(area);
    // Ctrl+F4 closes the active document window, as in Vantor.
    auto* closeDocument = new QAction(window);
    closeDocument->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    QObject::connect(closeDocument, &QAction::triggered, area, &QMdiArea::closeActiveSubWindow);
    window->addAction(closeDocument);
    // Ctrl+F8 sizes the active document window from the keyboard, as in Vantor.
    auto* sizeDocument = new QAction(window);
    sizeDocument->setShortcut(QKeySequence(QStringLiteral("Ctrl+F8")));
    QObject::connect(sizeDocument, &QAction::triggered, area, [area] {
        QMdiSubWindow* sub = area->currentSubWindow();
        QMenu* menu = sub ? sub->systemMenu() : nullptr;
        for (QAction* item : menu ? menu->actions() : QList<QAction*>()) {
            if (item->text() == QStringLiteral("&Size"))
                item->trigger();
        }
    });
    window->addAction(sizeDocument);
    // The title names the active document, as Vantor's does.
    QObject::connect(area, &QMdiArea::subWindowActivated, window, [window](QMdiSubWindow* active) {
        window->setWindowTitle(active ? QStringLiteral("Vantor - ") + active->windowTitle() : QStringLiteral("Vantor"));
    });
    if (options.document)
        AddDocument(*area, options, ++documents, documentIcon);

    std::optional<EndAtFirstIdle> end;
    if (!options.stay)
        end.emplace(window);
    window->show();
    return QApplication::exec();
}
