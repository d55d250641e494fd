// The window menu and the title bar's moves on a real X display, as a window
// manager hears them: run at one, one and a half and two device pixels per
// pixel (QT_SCALE_FACTOR), on a display with no window manager of its own.
#include "platform/widgets/Form.h"
#include "platform/widgets/RxGradientCaption.h"
#include "platform/widgets/common/Look.h"
#include "platform/widgets/qt/FrameCentring.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/X11.h"
#include "support/QtTestSupport.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QScopeGuard>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// A frame's left, right, top and bottom sides.
using TExtents = std::array<std::uint32_t, 4>;

class TSampleForm : public TForm {
public:
    TSampleForm() : TForm("Sample", {317, 132}, TPosition::DesktopCenter)
    {
        SetFont({"Tahoma", 11, false});
        Add<TRxGradientCaption>()->SetCaption("Sample");
    }
};

// A request to move a window, as the window manager gets it.
struct TMoveRequest {
    int X = 0; // where the move starts, in the root window's pixels
    int Y = 0;
    std::uint32_t Direction = 0; // 8: by the pointer; 10: by the keys
};

// Stands in for a window manager that moves windows on request: it says so
// on the root window, as EWMH asks, and hears the requests sent there. Also
// moves the pointer, as a user would.
class TWindowManager {
public:
    TWindowManager() : FConnection(xcb_connect(nullptr, nullptr))
    {
        FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        FMoveResize = Atom("_NET_WM_MOVERESIZE");
        FCheck = xcb_generate_id(FConnection);
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FCheck, FRoot, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t On : {FRoot, FCheck})
            xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, On, Atom("_NET_SUPPORTING_WM_CHECK"),
                                XCB_ATOM_WINDOW, 32, 1, &FCheck);
        xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, FRoot, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1,
                            &FMoveResize);
        // The requests go to the root window, for whoever listens there.
        const std::uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConnection, FRoot, XCB_CW_EVENT_MASK, &Mask);
        Sync();
    }
    ~TWindowManager()
    {
        xcb_delete_property(FConnection, FRoot, Atom("_NET_SUPPORTED"));
        xcb_delete_property(FConnection, FRoot, Atom("_NET_SUPPORTING_WM_CHECK"));
        xcb_destroy_window(FConnection, FCheck);
        Sync();
        xcb_disconnect(FConnection);
    }
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    // Ends as a killed window manager does: its own window goes, and what it
    // wrote on the root window stays behind.
    void Die()
    {
        xcb_destroy_window(FConnection, FCheck);
        Sync();
    }

    // Puts the pointer at a point of the root window, in its pixels.
    void MovePointer(QPoint Root)
    {
        xcb_warp_pointer(FConnection, XCB_NONE, FRoot, 0, 0, 0, 0, static_cast<std::int16_t>(Root.x()),
                         static_cast<std::int16_t>(Root.y()));
        Sync();
    }

    // A window's top left corner, in the root window's pixels.
    QPoint Origin(WId Window)
    {
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> Reply(
            xcb_translate_coordinates_reply(
                FConnection, xcb_translate_coordinates(FConnection, static_cast<xcb_window_t>(Window), FRoot, 0, 0),
                nullptr),
            &std::free);
        return Reply ? QPoint(Reply->dst_x, Reply->dst_y) : QPoint();
    }

    // Writes a window's frame extents, as a
    // window manager, or any other client, may.
    void SetFrame(WId Window, const TExtents& Extents)
    {
        xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window),
                            Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, Extents.data());
        Sync();
    }

    // Sends a window Count client messages of type Type, with First as their
    // first value, as any other client may.
    void SendMessages(WId Window, const char* Type, const char* First, int Count)
    {
        xcb_client_message_event_t Message{};
        Message.response_type = XCB_CLIENT_MESSAGE;
        Message.format = 32;
        Message.window = static_cast<xcb_window_t>(Window);
        Message.type = Atom(Type);
        Message.data.data32[0] = Atom(First);
        for (int I = 0; I < Count; ++I)
            xcb_send_event(FConnection, 0, Message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&Message));
        Sync();
    }

    // The next move request, waited for while the program's events run; none
    // if none comes within Limit milliseconds.
    std::optional<TMoveRequest> NextRequest(int Limit = 2000)
    {
        QElapsedTimer Clock;
        Clock.start();
        do {
            while (xcb_generic_event_t* Event = xcb_poll_for_event(FConnection)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> Held(Event, &std::free);
                const auto* Message = reinterpret_cast<const xcb_client_message_event_t*>(Event);
                if ((Event->response_type & 0x7F) == XCB_CLIENT_MESSAGE && Message->type == FMoveResize)
                    return TMoveRequest{static_cast<int>(Message->data.data32[0]),
                                        static_cast<int>(Message->data.data32[1]), Message->data.data32[2]};
            }
            QTest::qWait(10);
        } while (Clock.elapsed() < Limit);
        return std::nullopt;
    }

private:
    xcb_atom_t Atom(const char* Name)
    {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> Reply(
            xcb_intern_atom_reply(FConnection,
                                  xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name),
                                  nullptr),
            &std::free);
        return Reply ? Reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    void Sync() { std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr)); }

    xcb_connection_t* FConnection;
    xcb_window_t FRoot = 0;
    xcb_window_t FCheck = 0;
    xcb_atom_t FMoveResize = 0;
};

} // namespace

class X11MoveTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TSampleForm> Form;
    std::unique_ptr<TWindowManager> Manager;

    TQtForm* Window() const { return Q(Form.get()); }
    // A point of the form, in the layout's pixels, as the root window has it.
    QPoint OnRoot(QPoint Point) const
    {
        return Manager->Origin(Window()->winId()) + Point * Window()->devicePixelRatio();
    }

private slots:
    void init()
    {
        Manager = std::make_unique<TWindowManager>();
        Form = std::make_unique<TSampleForm>();
        Form->Show();
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }

    void cleanup()
    {
        Form.reset();
        Manager.reset();
    }

    // A press on the bar asks for a move by the pointer, from the pointer's
    // own pixel: one off and the window jumps by it as the drag begins.
    // The point is one past a multiple of six, so that a round trip through
    // the layout's pixels loses it at one and a half and at two.
    void aDragOnTheBarIsAPointerMoveFromThePointersPixel()
    {
        const QPoint Grab = Window()->CaptionRect().center();
        const QPoint Near = OnRoot(Grab);
        const QPoint Pointer(Near.x() / 6 * 6 + 1, Near.y() / 6 * 6 + 1);
        Manager->MovePointer(Pointer);
        QTest::mousePress(Window(), Qt::LeftButton, {}, Grab);
        const std::optional<TMoveRequest> Request = Manager->NextRequest();
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, Grab);
        QVERIFY(Request);
        QCOMPARE(Request->Direction, 8u);
        QCOMPARE(QPoint(Request->X, Request->Y), Pointer);
    }

    // With no window manager to move it (one that died and left its list of
    // what it supports behind, or none ever), a drag on the bar moves the
    // window itself, with the pointer.
    void aDragWithNoManagerMovesTheWindowItself_data()
    {
        QTest::addColumn<bool>("Died");
        QTest::newRow("the manager died") << true;
        QTest::newRow("no manager at all") << false;
    }

    void aDragWithNoManagerMovesTheWindowItself()
    {
        QFETCH(bool, Died);
        if (Died)
            Manager->Die();
        else
            Manager.reset();
        const QPoint Start = Window()->pos();
        DragTitleBar(Window(), QPoint(30, 20));
        QTRY_COMPARE(Window()->pos(), Start + QPoint(30, 20));
    }

    // A window is centred over its owner by its frame where the frame would
    // fit on the screen; a frame written larger than the screen counts for
    // nothing, and the window stays on the screen.
    void aFrameCountsOnlyWhereItFitsOnTheScreen_data()
    {
        QTest::addColumn<TExtents>("Extents");
        QTest::addColumn<QPoint>("Frame"); // the left and top sides that count
        QTest::newRow("a frame a manager draws") << TExtents{4, 4, 24, 4} << QPoint(4, 24);
        QTest::newRow("a top of 3000 pixels") << TExtents{0, 0, 3000, 0} << QPoint(0, 0);
        QTest::newRow("a left of 2^32 - 1") << TExtents{0xFFFFFFFF, 0, 0, 0} << QPoint(0, 0);
    }

    void aFrameCountsOnlyWhereItFitsOnTheScreen()
    {
        QFETCH(TExtents, Extents);
        QFETCH(QPoint, Frame);
        // The owner in the screen's bottom right corner: the window centred
        // over it ends near the screen's right and bottom edges.
        const QSize Screen = Window()->screen()->geometry().size();
        Window()->move(Screen.width() - Window()->width(), Screen.height() - Window()->height());
        QTRY_COMPARE(Manager->Origin(Window()->winId()),
                     QPoint(Screen.width() - Window()->width(), Screen.height() - Window()->height()) *
                         Window()->devicePixelRatio());
        QWidget Box;
        Box.resize(200, 100);
        Box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        Manager->SetFrame(Box.winId(), Extents);
        const QSize Client = Box.size() * Box.devicePixelRatio();
        const QSize Sides(Frame.x() == 0 ? 0 : static_cast<int>(Extents[0] + Extents[1]),
                          Frame.y() == 0 ? 0 : static_cast<int>(Extents[2] + Extents[3]));
        const QRect Owner(Manager->Origin(Window()->winId()), Window()->size() * Window()->devicePixelRatio());
        const QPoint Expected = Owner.topLeft() +
                                QPoint((Owner.width() - Client.width() - Sides.width()) / 2,
                                       (Owner.height() - Client.height() - Sides.height()) / 2) + Frame;
        QCOMPARE(CentreByFrames(*Box.windowHandle(), *Window()->windowHandle()), TFrameCentring::Moved);
        QTRY_COMPARE(Manager->Origin(Box.winId()), Expected);
        QVERIFY(QRect(QPoint(0, 0), Screen * Box.devicePixelRatio())
                    .contains(QRect(Manager->Origin(Box.winId()), Client)));
    }

    // Client messages that Qt does not act on are kept from it: it would warn
    // of each, asking the X server for the type's name and waiting for the
    // answer. One that it acts on still reaches it.
    void clientMessagesQtDoesNotActOnAreKeptFromIt()
    {
        static int Warnings;
        Warnings = 0;
        const QtMessageHandler Before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& Text) {
            Warnings += Text.contains(QLatin1String("Unhandled"));
        });
        const auto Restore = qScopeGuard([&] { qInstallMessageHandler(Before); });
        Manager->SendMessages(Window()->winId(), "QZ_UNKNOWN_TYPE", "", 500);
        Manager->SendMessages(Window()->winId(), "WM_PROTOCOLS", "QZ_UNKNOWN_PROTOCOL", 500);
        Manager->SendMessages(Window()->winId(), "WM_PROTOCOLS", "WM_DELETE_WINDOW", 1);
        QTRY_VERIFY(!Window()->isVisible());
        QCOMPARE(Warnings, 0);
    }

    // The messages that Qt acts on pass, by their standard names; others not.
    void theClientMessagesQtActsOnPass_data()
    {
        QTest::addColumn<QByteArray>("Type");
        QTest::addColumn<QByteArray>("Protocol");
        QTest::addColumn<bool>("Passes");
        for (const char* Protocol : {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "_NET_WM_SYNC_REQUEST"})
            QTest::newRow(Protocol) << QByteArray("WM_PROTOCOLS") << QByteArray(Protocol) << true;
        for (const char* Type : {"XdndEnter", "XdndPosition", "XdndDrop", "_XEMBED", "_NET_WM_STATE", "MANAGER"})
            QTest::newRow(Type) << QByteArray(Type) << QByteArray() << true;
        QTest::newRow("an unknown protocol") << QByteArray("WM_PROTOCOLS") << QByteArray("QZ_UNKNOWN") << false;
        QTest::newRow("an unknown type") << QByteArray("QZ_UNKNOWN") << QByteArray() << false;
    }

    void theClientMessagesQtActsOnPass()
    {
        QFETCH(QByteArray, Type);
        QFETCH(QByteArray, Protocol);
        QFETCH(bool, Passes);
        xcb_connection_t* Connection = X11Connection();
        QVERIFY(Connection);
        TUnhandledClientMessages Filter(Connection);
        xcb_client_message_event_t Message{};
        Message.response_type = XCB_CLIENT_MESSAGE;
        Message.format = 32;
        Message.type = Atom(Connection, Type.constData());
        Message.data.data32[0] = Protocol.isEmpty() ? 0 : Atom(Connection, Protocol.constData());
        QCOMPARE(!Filter.nativeEventFilter("xcb_generic_event_t", &Message, nullptr), Passes);
    }

    // Move on the window menu is a move by the keys.
    void moveOnTheMenuIsAKeyboardMove()
    {
        QTest::keyClick(Window(), Qt::Key_Space, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), Window()->SystemMenu());
        QTest::keyClick(Window()->SystemMenu(), Qt::Key_M);
        const std::optional<TMoveRequest> Request = Manager->NextRequest();
        QVERIFY(Request);
        QCOMPARE(Request->Direction, 10u);
    }

    // A click on the bar's icon opens the window menu and moves nothing; Alt
    // alone opens nothing.
    void theIconOpensTheMenuAndAltAloneNothing()
    {
        QTest::keyClick(Window(), Qt::Key_Alt);
        QTest::qWait(100);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        const QRect Icon = ToQRect(CaptionIconRect(Form->Size()));
        Manager->MovePointer(OnRoot(Icon.center()));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, Icon.center());
        QTRY_COMPARE(QApplication::activePopupWidget(), Window()->SystemMenu());
        Window()->SystemMenu()->hide();
        QVERIFY(!Manager->NextRequest(300));
    }
};

QZ_TEST_MAIN(X11MoveTest)
#include "X11MoveTest.moc"
