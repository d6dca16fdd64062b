/*
 * Exercises the tray item and the menu exporter over a real but private message bus, with several
 * connections in this one process playing program, panel and bar. init() starts a fresh bus and
 * menu for a test, and cleanup() drops them again. Requests go out through Call() and Property(),
 * which keep the event loop turning so that the object being asked can answer from the same
 * thread. Tests that need a registered item go through ShowOnPanel() first and stop early if it
 * failed. State that travels over the bus arrives late, hence the QTRY macros in place of plain
 * comparisons.
 */
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "launcher/dbusmenuexporter.h"
#include "launcher/statusnotifieritem.h"
#include "support/privatebus.h"
#include "support/statusnotifierwatcher.h"

namespace {

// A call to an object of this very process: the wait runs the event loop,
// where that object answers.
QDBusMessage Call(QDBusConnection& bus, const QDBusMessage& call) { return bus.call(call, QDBus::BlockWithGui); }

// Get wraps its answer in a variant, which is unwrapped here. An error reply carries no such
// variant, so the result is then an invalid QVariant, whose toString() is empty.
QVariant Property(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& name) {
  const QDBusMessage reply = Call(
      bus, QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get") << interface << name);
  return reply.arguments().value(0).value<QDBusVariant>().variant();
}

}  // namespace

class TestStatusNotifierItem : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateBus> bus_;
  // The fixture owns the menu, while items and exporters get a bare pointer to it. They are locals
  // of a test function and so are gone before cleanup() destroys the menu.
  std::unique_ptr<QMenu> menu_;

  QVariant ItemProperty(QDBusConnection& host, const ombrix::StatusNotifierItem& item, const QString& name) {
    return Property(host, item.serviceName(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", name);
  }

  // Shows `item`, with the menu, on the panel of `watcher`, whose host is
  // there: it has registered once this returns.
  void ShowOnPanel(ombrix::StatusNotifierItem& item, const Watcher& watcher) {
    item.setMenu(menu_.get());
    // The news of a host comes over the bus, so the event loop has to run before the item can
    // report one.
    QTRY_VERIFY(item.hostAvailable());
    item.setVisible(true);
    // On failure the macro returns from this helper only, not from the test that called it.
    // Callers therefore look at currentTestFailed() before they go on.
    QTRY_COMPARE(watcher.registered.size(), 1);
  }

 private slots:
  void init() {
    bus_ = std::make_unique<PrivateBus>();
    // The skip leaves init() with menu_ still empty, and the test function is not run.
    if (!bus_->running()) QSKIP("dbus-daemon is not installed");
    menu_ = std::make_unique<QMenu>();
    // The order counts: menuAsAHostReadsIt() picks the third caption both by action index 2 and by
    // menu id 3.
    for (const char* caption : {"Quillo Calculator", "Bexolan", "Квадратне Рівняння"}) menu_->addAction(caption);
    menu_->addSeparator();
    menu_->addAction("Вихід");
  }
  void cleanup() {
    menu_.reset();
    bus_.reset();
  }

  // Whether a host can show the item: known once the bus has answered, and
  // kept up to date as hosts come.
  void hostAvailability() {
    QDBusConnection panel = bus_->Connect();
    ombrix::StatusNotifierItem lonely(nullptr, bus_->Connect());
    QTRY_VERIFY(lonely.hostKnown());
    // Known and available are separate answers: with no watcher on the bus the item knows, and
    // what it knows is that there is no host.
    QVERIFY(!lonely.hostAvailable());

    Watcher watcher(panel);
    QVERIFY(watcher.Start(false));
    ombrix::StatusNotifierItem item(nullptr, bus_->Connect());
    QSignalSpy changes(&item, &ombrix::StatusNotifierItem::hostAvailableChanged);
    QTRY_VERIFY(item.hostKnown());
    // A running watcher isn't enough. Until HostComes() it has no host, and the item must still
    // say so.
    QVERIFY(!item.hostAvailable());
    watcher.HostComes();
    QTRY_VERIFY(item.hostAvailable());
    QTRY_VERIFY(lonely.hostAvailable());  // its watcher came after it
    watcher.Stop();
    QTRY_VERIFY(!item.hostAvailable());
  }

  // The item registers once, however often the icon is hidden and shown
  // (hidden, it is Passive); a new watcher (a panel that restarted) learns
  // of it again.
  void registersOnceAndAgainWithANewWatcher() {
    QDBusConnection panel = bus_->Connect();
    Watcher watcher(panel);
    QVERIFY(watcher.Start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->Connect());
    ShowOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    // The item registers under its own service name, which is also the address the property reads
    // below use.
    QCOMPARE(watcher.registered, QStringList{item.serviceName()});
    QCOMPARE(ItemProperty(panel, item, "Status").toString(), QStringLiteral("Active"));
    item.setVisible(false);
    QCOMPARE(ItemProperty(panel, item, "Status").toString(), QStringLiteral("Passive"));
    item.setVisible(true);
    QCOMPARE(ItemProperty(panel, item, "Status").toString(), QStringLiteral("Active"));
    // A second registration would arrive over the bus with a delay, so the loop gets 100 ms before
    // the count is taken again.
    QTest::qWait(100);
    QCOMPARE(watcher.registered.size(), 1);

    watcher.Stop();
    Watcher restarted(panel);
    QVERIFY(restarted.Start(true));
    // Nothing touches the item between the two watchers, so it has to notice the new one and
    // register by itself.
    QTRY_COMPARE(restarted.registered, QStringList{item.serviceName()});

    item.withdraw();
    // The item object still exists here; withdraw() alone has to make its name leave the bus.
    QTRY_VERIFY(!panel.interface()->isServiceRegistered(item.serviceName()));
  }

  // What a host reads of the item.
  void itemNamesItselfAndDrawsItsIcon() {
    QDBusConnection panel = bus_->Connect();
    Watcher watcher(panel);
    QVERIFY(watcher.Start(true));
    QApplication::setApplicationName("Ombrix");
    ombrix::StatusNotifierItem item(nullptr, bus_->Connect());
    QPixmap red(64, 64);
    red.fill(Qt::red);
    item.setIcon(QIcon(red));
    // Differs from the application name on purpose: Title must read "Ombrix" while the tooltip's
    // title reads "Ombrix 2".
    item.setToolTip("Ombrix 2");
    ShowOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(ItemProperty(panel, item, "Id").toString(), QStringLiteral("org.example.Ombrix"));
    QCOMPARE(ItemProperty(panel, item, "Title").toString(), QStringLiteral("Ombrix"));
    QCOMPARE(ItemProperty(panel, item, "Category").toString(), QStringLiteral("ApplicationStatus"));
    QCOMPARE(ItemProperty(panel, item, "ItemIsMenu").toBool(), false);
    QCOMPARE(ItemProperty(panel, item, "Menu").value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));

    // a(iiay): each picture ARGB in network byte order.
    const QDBusArgument pictures = ItemProperty(panel, item, "IconPixmap").value<QDBusArgument>();
    int count = 0;
    pictures.beginArray();
    while (!pictures.atEnd()) {
      int width = 0, height = 0;
      QByteArray argb;
      pictures.beginStructure();
      pictures >> width >> height >> argb;
      pictures.endStructure();
      // Four bytes a pixel and no padding between rows: a 22 by 22 picture would have to hold 1936
      // bytes.
      QCOMPARE(argb.size(), width * height * 4);
      // The length is passed because the literal contains zero bytes, at which QByteArray would
      // otherwise end the string.
      QCOMPARE(argb.left(4), QByteArray("\xff\xff\x00\x00", 4));  // opaque red
      ++count;
    }
    pictures.endArray();
    // The single 64 by 64 pixmap must be offered as three pictures or more. The count also catches
    // an empty array, for which the checks in the loop would never run.
    QVERIFY(count >= 3);

    // (sa(iiay)ss): the tooltip's title.
    const QDBusArgument toolTip = ItemProperty(panel, item, "ToolTip").value<QDBusArgument>();
    QString iconName, title, text;
    toolTip.beginStructure();
    toolTip >> iconName;
    toolTip.beginArray();
    // The pictures are read only to get past them: a QDBusArgument is read front to back, and the
    // title comes after the array.
    while (!toolTip.atEnd()) {
      int width, height;
      QByteArray argb;
      toolTip.beginStructure();
      toolTip >> width >> height >> argb;
      toolTip.endStructure();
    }
    toolTip.endArray();
    toolTip >> title >> text;
    toolTip.endStructure();
    QCOMPARE(title, QStringLiteral("Ombrix 2"));
  }

  // A host that never reads the menu (swaybar) asks with ContextMenu and
  // gets the program's menu there; a host that read it draws it itself and
  // gets no second one, should it ask as well.
  void contextMenuOnlyForHostsThatDrawNone() {
    QDBusConnection panel = bus_->Connect();
    Watcher watcher(panel);
    QVERIFY(watcher.Start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->Connect());
    ShowOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    QSignalSpy asked(&item, &ombrix::StatusNotifierItem::contextMenuRequested);
    // The connection used for the call matters, since every connection has its own unique bus
    // name. That lets the item tell the bar from the panel.
    const auto contextMenu = [&](QDBusConnection& host, int x, int y) {
      Call(host, QDBusMessage::createMethodCall(item.serviceName(), "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                                               "ContextMenu")
                << x << y);
    };

    QDBusConnection bar = bus_->Connect();
    contextMenu(bar, 1012, 12);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked[0][0].toPoint(), QPoint(1012, 12));

    // Parent 0 and depth -1 ask for the whole tree. After this call the panel counts as a host
    // that read the menu; the bar never makes it.
    Call(panel, QDBusMessage::createMethodCall(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "GetLayout")
                    << 0 << -1 << QStringList());
    // The panel asks first on purpose. Were its request let through, asked[1] would hold (500,
    // 740) and not the bar's (1000, 10).
    contextMenu(panel, 500, 740);
    contextMenu(bar, 1000, 10);
    QTRY_COMPARE(asked.size(), 2);
    QCOMPARE(asked[1][0].toPoint(), QPoint(1000, 10));
  }

  // The exported menu: its entries as a host reads them, and a host's click
  // choosing one.
  void menuAsAHostReadsIt() {
    QDBusConnection panel = bus_->Connect();
    QDBusConnection program = bus_->Connect();
    ombrix::DBusMenuExporter exporter(menu_.get());
    QVERIFY(exporter.Publish(program, "/MenuBar"));
    const QString service = program.baseService();

    QDBusMessage reply = Call(
        panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "GetLayout")
                   << 0 << -1 << QStringList());
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // The reply's first argument is the layout's revision; the tree itself is the second.
    const auto layout = qdbus_cast<ombrix::dbusmenu::LayoutItem>(reply.arguments().at(1).value<QDBusArgument>());
    QCOMPARE(layout.id, 0);
    QCOMPARE(layout.properties.value("children-display").toString(), QStringLiteral("submenu"));
    QStringList entries;
    for (const auto& child : layout.children)
      entries << (child.properties.value("type") == "separator" ? QStringLiteral("-")
                                                                : child.properties.value("label").toString());
    QCOMPARE(entries, (QStringList{"Quillo Calculator", "Bexolan", "Квадратне Рівняння", "-", "Вихід"}));

    // The root has id 0 and the third entry id 3, so the click below must reach the action at
    // index 2.
    QSignalSpy chosen(menu_->actions().at(2), &QAction::triggered);
    Call(panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event")
                    << 3 << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
    QTRY_COMPARE(chosen.size(), 1);
    // Neither a hover over a valid entry nor a click on an id the menu lacks may trigger the
    // action; the latter must also be answered with an error.
    Call(panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event")
                    << 3 << QStringLiteral("hovered") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
    const QDBusMessage unknown =
        Call(panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event")
                        << 42 << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
    QCOMPARE(unknown.type(), QDBusMessage::ErrorMessage);
    // A click may take effect after its reply, as the QTRY above allows for, so a wrong trigger
    // gets time to show before the final count.
    QTest::qWait(50);
    QCOMPARE(chosen.size(), 1);
  }

  // Qt marks the access key with "&" and the exported menu with "_", so a literal underscore has
  // to be doubled. In "&_x" the marker becomes "_" and the underscore "__", which gives "___x". An
  // ampersand at the end has no character to mark and stays.
  void labels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << "Bexolan" << "Bexolan";
    QTest::newRow("access key") << "&OK" << "_OK";
    QTest::newRow("literal ampersand") << "a && b" << "a & b";
    QTest::newRow("literal underscore") << "a_b" << "a__b";
    QTest::newRow("underscore as the access key") << "&_x" << "___x";
    QTest::newRow("ampersand at the end") << "a&" << "a&";
  }
  void labels() {
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(ombrix::DBusMenuExporter::Label(text), label);
  }
};

QTEST_MAIN(TestStatusNotifierItem)
#include "tst_statusnotifieritem.moc"
