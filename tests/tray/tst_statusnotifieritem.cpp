/*
 * Tests the tray icon and menu that a panel reads over D-Bus, by playing the panel. A private bus
 * is started for the test, and separate connections on it serve the fake watcher, the item and
 * further hosts. A typical test shows the item, waits until the watcher has its registration,
 * sends the calls a host would make and compares the replies, the signals or the entry chosen.
 * Both ends live in this process, so a call must run the event loop while it waits, and effects
 * that come later are polled for with the QTRY macros.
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
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include "support/privatebus.h"
#include "support/statusnotifierwatcher.h"
#include "tray/dbusmenuexporter.h"
#include "tray/statusnotifieritem.h"

namespace {

// A call to an object of this very process: the wait runs the event loop,
// where that object answers.
QDBusMessage callAndWait(QDBusConnection& bus, const QDBusMessage& call) { return bus.call(call, QDBus::BlockWithGui); }

// Get wraps the value in a variant of its own, and both layers are taken off here. An error reply
// holds no such variant, so the result is an invalid QVariant and the caller's comparison fails.
QVariant readProperty(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                      const QString& name) {
  const QDBusMessage reply =
      callAndWait(bus, QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get")
                           << interface << name);
  return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// What the object at `path` offers, as its introspection tells a host:
// "interface property name" -> its type, "interface method name" -> its
// arguments' types, "in>out".
QMap<QString, QString> introspectedMembers(QDBusConnection& bus, const QString& service, const QString& path) {
  const QDBusMessage reply = callAndWait(
      bus, QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Introspectable", "Introspect"));
  // An error reply gives no XML to parse: the loop ends early and the map stays empty, which the
  // caller reports as a missing member.
  QXmlStreamReader xml(reply.arguments().value(0).toString());
  QMap<QString, QString> members;
  QString interface, method, in, out;
  while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
    const auto name = xml.name();
    const auto attribute = [&](const char* key) { return xml.attributes().value(QLatin1String(key)).toString(); };
    if (xml.isStartElement() && name == u"interface") {
      interface = attribute("name");
    } else if (xml.isStartElement() && name == u"property") {
      members[interface + " property " + attribute("name")] = attribute("type");
    } else if (xml.isStartElement() && name == u"method") {
      // A method name that is set marks that the parser is inside a method. Arguments met
      // elsewhere, such as those of a signal, are skipped. An argument whose direction is not
      // "out" counts as an input, the default in introspection data.
      method = attribute("name");
      in.clear();
      out.clear();
    } else if (xml.isStartElement() && name == u"arg" && !method.isEmpty()) {
      (attribute("direction") == u"out" ? out : in) += attribute("type");
    } else if (xml.isEndElement() && name == u"method") {
      // Types are joined without separators, in the order declared: inputs i, i and as with
      // outputs u and (ia{sv}av) become "iias>u(ia{sv}av)".
      members[interface + " method " + method] = in + ">" + out;
      method.clear();
    }
  }
  return members;
}

}  // namespace

class TestStatusNotifierItem : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateBus> bus_;
  // Items and exporters get a plain pointer to it, so it has to outlive them. The tests keep those
  // as locals, gone before cleanup() resets the menu.
  std::unique_ptr<QMenu> menu_;

  QVariant itemProperty(QDBusConnection& host, const ombrix::StatusNotifierItem& item, const QString& name) {
    return readProperty(host, item.serviceName(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", name);
  }

  // Shows `item`, with the menu, on the panel of `watcher`, whose host is
  // there: it has registered once this returns.
  void showOnPanel(ombrix::StatusNotifierItem& item, const Watcher& watcher) {
    item.setMenu(menu_.get());
    QTRY_VERIFY(item.hostAvailable());
    item.setVisible(true);
    // A failing QTRY macro returns from this helper alone, so callers must check
    // QTest::currentTestFailed() next, or they would go on with an item that is not registered.
    QTRY_COMPARE(watcher.registered.size(), 1);
  }

 private slots:
  // A new bus for each test keeps the names and watchers of one test away from the next. Without
  // dbus-daemon the label tests are skipped too, though they use no bus.
  void init() {
    bus_ = std::make_unique<PrivateBus>();
    if (!bus_->running()) QSKIP("dbus-daemon is not installed");
    menu_ = std::make_unique<QMenu>();
    // The tests address entries by id, one more than the position here: 1 is "Quillo Calculator"
    // and 3 is "Квадратне Рівняння", while 0 is the menu itself. A caption put in front would
    // shift them.
    for (const char* caption : {"Quillo Calculator", "Bexolan", "Квадратне Рівняння"}) menu_->addAction(caption);
    menu_->addSeparator();
    menu_->addAction("Вихід");
  }
  void cleanup() {
    menu_.reset();
    bus_.reset();
    // The variable belongs to the process, so a token handed over in one test would still be there
    // in the next.
    qunsetenv("XDG_ACTIVATION_TOKEN");
  }

  // Whether a host can show the item: known once the bus has answered, and
  // kept up to date as hosts come.
  void hostAvailability() {
    QDBusConnection panel = bus_->connect();
    // No watcher is on the bus yet. The item must still come to a definite answer, known and not
    // available, rather than stay undecided.
    ombrix::StatusNotifierItem lonely(nullptr, bus_->connect());
    QTRY_VERIFY(lonely.hostKnown());
    QVERIFY(!lonely.hostAvailable());

    Watcher watcher(panel);
    // A watcher without a host is not enough: the item must stay unavailable until hostComes().
    QVERIFY(watcher.start(false));
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    QSignalSpy changes(&item, &ombrix::StatusNotifierItem::hostAvailableChanged);
    QTRY_VERIFY(item.hostKnown());
    QVERIFY(!item.hostAvailable());
    watcher.hostComes();
    QTRY_VERIFY(item.hostAvailable());
    QTRY_VERIFY(lonely.hostAvailable());  // its watcher came after it
    watcher.stop();
    QTRY_VERIFY(!item.hostAvailable());
  }

  // The item registers once, however often the icon is hidden and shown
  // (hidden, it is Passive); a new watcher (a panel that restarted) learns
  // of it again.
  void registersOnceAndAgainWithANewWatcher() {
    QDBusConnection panel = bus_->connect();
    Watcher watcher(panel);
    QVERIFY(watcher.start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    showOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(watcher.registered, QStringList{item.serviceName()});
    QCOMPARE(itemProperty(panel, item, "Status").toString(), QStringLiteral("Active"));
    item.setVisible(false);
    QCOMPARE(itemProperty(panel, item, "Status").toString(), QStringLiteral("Passive"));
    item.setVisible(true);
    QCOMPARE(itemProperty(panel, item, "Status").toString(), QStringLiteral("Active"));
    // Nothing tells that a registration did not happen, so a surplus one gets 100 ms to arrive
    // before the count.
    QTest::qWait(100);
    QCOMPARE(watcher.registered.size(), 1);

    // The item is not touched between the two watchers: still visible from before, it has to
    // notice the new one by itself.
    watcher.stop();
    Watcher restarted(panel);
    QVERIFY(restarted.start(true));
    QTRY_COMPARE(restarted.registered, QStringList{item.serviceName()});

    item.withdraw();
    QTRY_VERIFY(!panel.interface()->isServiceRegistered(item.serviceName()));
  }

  // What a host reads of the item.
  void itemNamesItselfAndDrawsItsIcon() {
    QDBusConnection panel = bus_->connect();
    Watcher watcher(panel);
    QVERIFY(watcher.start(true));
    QApplication::setApplicationName("Ombrix");
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    // A plain colour makes the first pixel predictable at whatever sizes the item offers the icon.
    QPixmap red(64, 64);
    red.fill(Qt::red);
    item.setIcon(QIcon(red));
    item.setToolTip("Ombrix 2");
    showOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(itemProperty(panel, item, "Id").toString(), QStringLiteral("org.example.Ombrix"));
    QCOMPARE(itemProperty(panel, item, "Title").toString(), QStringLiteral("Ombrix"));
    QCOMPARE(itemProperty(panel, item, "Category").toString(), QStringLiteral("ApplicationStatus"));
    QCOMPARE(itemProperty(panel, item, "ItemIsMenu").toBool(), false);
    QCOMPARE(itemProperty(panel, item, "Menu").value<QDBusObjectPath>().path(), QStringLiteral("/MenuBar"));

    // a(iiay): each picture ARGB in network byte order.
    const QDBusArgument pictures = itemProperty(panel, item, "IconPixmap").value<QDBusArgument>();
    int count = 0;
    pictures.beginArray();
    // QDBusArgument is read as a stream: the structure has to be opened and closed around its
    // three fields, or the next read would start in the wrong place.
    while (!pictures.atEnd()) {
      int width = 0, height = 0;
      QByteArray argb;
      pictures.beginStructure();
      pictures >> width >> height >> argb;
      pictures.endStructure();
      QCOMPARE(argb.size(), width * height * 4);
      // Network order puts alpha first. On a little-endian machine the same pixel lies in a
      // QImage's memory as 00 00 ff ff, so bytes copied unswapped fail here.
      QCOMPARE(argb.left(4), QByteArray("\xff\xff\x00\x00", 4));  // opaque red
      ++count;
    }
    pictures.endArray();
    QVERIFY(count >= 3);

    // (sa(iiay)ss): the tooltip's title.
    const QDBusArgument toolTip = itemProperty(panel, item, "ToolTip").value<QDBusArgument>();
    QString iconName, title, text;
    toolTip.beginStructure();
    toolTip >> iconName;
    // The title comes after the icon name and the pictures, and the stream is read in order, so
    // those are taken out and dropped first.
    toolTip.beginArray();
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
    QDBusConnection panel = bus_->connect();
    Watcher watcher(panel);
    QVERIFY(watcher.start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    showOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    QSignalSpy asked(&item, &ombrix::StatusNotifierItem::contextMenuRequested);
    const auto contextMenu = [&](QDBusConnection& host, int x, int y) {
      callAndWait(host, QDBusMessage::createMethodCall(item.serviceName(), "/StatusNotifierItem",
                                                       "org.kde.StatusNotifierItem", "ContextMenu")
                            << x << y);
    };

    // A second connection has its own unique name on the bus, which makes it a second host. It has
    // read no menu, so its request must reach the program, with the point unchanged.
    QDBusConnection bar = bus_->connect();
    contextMenu(bar, 1012, 12);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked[0][0].toPoint(), QPoint(1012, 12));

    // Reading the layout marks this connection, and not the bar, as a host that draws the menu.
    // The 0 asks from the root, the -1 for the whole depth.
    callAndWait(panel,
                QDBusMessage::createMethodCall(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "GetLayout")
                    << 0 << -1 << QStringList());
    // The order matters: were the panel's request let through, it would be second in the spy, and
    // (500, 740) would fail the comparison below. Waiting for the bar's later request so proves
    // that the panel's was dropped.
    contextMenu(panel, 500, 740);
    contextMenu(bar, 1000, 10);
    QTRY_COMPARE(asked.size(), 2);
    QCOMPARE(asked[1][0].toPoint(), QPoint(1000, 10));
  }

  // The exported menu: its entries as a host reads them, and a host's click
  // choosing one.
  void menuAsAHostReadsIt() {
    QDBusConnection panel = bus_->connect();
    QDBusConnection program = bus_->connect();
    // The exporter is tested here without an item, so the host addresses it by the connection's
    // unique name.
    ombrix::DBusMenuExporter exporter(menu_.get());
    QVERIFY(exporter.publish(program, "/MenuBar"));
    const QString service = program.baseService();

    QDBusMessage reply =
        callAndWait(panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "GetLayout")
                               << 0 << -1 << QStringList());
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    // Argument 0 of the reply is the layout's revision, and the tree follows it as argument 1.
    const auto layout = qdbus_cast<ombrix::dbusmenu::LayoutItem>(reply.arguments().at(1).value<QDBusArgument>());
    QCOMPARE(layout.id, 0);
    QCOMPARE(layout.properties.value("children-display").toString(), QStringLiteral("submenu"));
    QStringList entries;
    for (const auto& child : layout.children)
      entries << (child.properties.value("type") == "separator" ? QStringLiteral("-")
                                                                : child.properties.value("label").toString());
    QCOMPARE(entries, (QStringList{"Quillo Calculator", "Bexolan", "Квадратне Рівняння", "-", "Вихід"}));

    QSignalSpy chosen(menu_->actions().at(2), &QAction::triggered);
    // Event takes isvu and the types sent must match it: the last 0 is unsigned and the data sits
    // in a QDBusVariant. Id 3 is the action at position 2 that the spy watches.
    callAndWait(panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event")
                           << 3 << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
    QTRY_COMPARE(chosen.size(), 1);
    // Hovering over the same entry must not choose it, and a click on an id the menu lacks must
    // come back as an error.
    callAndWait(panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event")
                           << 3 << QStringLiteral("hovered") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
    const QDBusMessage unknown = callAndWait(
        panel, QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event")
                   << 42 << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
    QCOMPARE(unknown.type(), QDBusMessage::ErrorMessage);
    // A choice made by mistake could come from the event loop after the reply, so it gets a moment
    // to show before the count.
    QTest::qWait(50);
    QCOMPARE(chosen.size(), 1);
  }

  // Every member the trays read or call, with the types they expect: a
  // host that knows the interface (GNOME's extension) drops a property of
  // another type, and a call the item does not offer fails in the host.
  void offersWhatHostsUse_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("types");
    // The row's name and the key looked up are built from the same words: "property" and "Id" give
    // "org.kde.StatusNotifierItem property Id".
    const auto item = [](const char* kind, const char* name, const char* types) {
      QTest::addRow("item %s %s", kind, name)
          << "/StatusNotifierItem" << QStringLiteral("org.kde.StatusNotifierItem %1 %2").arg(kind, name) << types;
    };
    item("property", "Category", "s");
    item("property", "Id", "s");
    item("property", "Title", "s");
    item("property", "Status", "s");
    item("property", "WindowId", "i");
    item("property", "IconThemePath", "s");
    item("property", "Menu", "o");
    item("property", "ItemIsMenu", "b");
    item("property", "IconName", "s");
    item("property", "IconPixmap", "a(iiay)");
    item("property", "OverlayIconName", "s");
    item("property", "OverlayIconPixmap", "a(iiay)");
    item("property", "AttentionIconName", "s");
    item("property", "AttentionIconPixmap", "a(iiay)");
    item("property", "AttentionMovieName", "s");
    item("property", "ToolTip", "(sa(iiay)ss)");
    // For methods the types are written as introspectedMembers() joins them, so "ii>" takes two
    // integers and returns nothing.
    item("method", "ProvideXdgActivationToken", "s>");
    item("method", "ContextMenu", "ii>");
    item("method", "Activate", "ii>");
    item("method", "SecondaryActivate", "ii>");
    item("method", "Scroll", "is>");
    const auto menu = [](const char* kind, const char* name, const char* types) {
      QTest::addRow("menu %s %s", kind, name)
          << "/MenuBar" << QStringLiteral("com.canonical.dbusmenu %1 %2").arg(kind, name) << types;
    };
    menu("property", "Version", "u");
    menu("property", "TextDirection", "s");
    menu("property", "Status", "s");
    menu("property", "IconThemePath", "as");
    // Two integers and a string list go in. Out come the revision and one structure: an id, the
    // properties by name, and the children as variants.
    menu("method", "GetLayout", "iias>u(ia{sv}av)");
    menu("method", "GetGroupProperties", "aias>a(ia{sv})");
    menu("method", "GetProperty", "is>v");
    menu("method", "Event", "isvu>");
    menu("method", "EventGroup", "a(isvu)>ai");
    menu("method", "AboutToShow", "i>b");
    menu("method", "AboutToShowGroup", "ai>aiai");
  }
  void offersWhatHostsUse() {
    QFETCH(QString, path);
    QFETCH(QString, member);
    QFETCH(QString, types);
    QDBusConnection panel = bus_->connect();
    Watcher watcher(panel);
    QVERIFY(watcher.start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    showOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    const QMap<QString, QString> members = introspectedMembers(panel, item.serviceName(), path);
    // Looked for first, because operator[] gives an empty string for a missing key, which would
    // read as a wrong type.
    QVERIFY2(members.contains(member), qPrintable(member + " is missing"));
    QCOMPARE(members[member], types);
  }

  // Each call as Plasma's and GNOME's trays make it, on a click, on
  // opening the menu and on choosing an entry: answered without an error,
  // and without a word on stderr.
  void answersHostsQuietly_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    const QString item = QStringLiteral("org.kde.StatusNotifierItem");
    const QString menu = QStringLiteral("com.canonical.dbusmenu");
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    // The data argument of Event is a variant, and D-Bus cannot send an empty one, so a 0 fills
    // the place.
    const QVariant noData = QVariant::fromValue(QDBusVariant(0));
    QTest::newRow("item ProvideXdgActivationToken")
        << "/StatusNotifierItem" << item << "ProvideXdgActivationToken" << QVariantList{"kwin-1234"};
    QTest::newRow("item Activate") << "/StatusNotifierItem" << item << "Activate" << QVariantList{1012, 12};
    QTest::newRow("item SecondaryActivate")
        << "/StatusNotifierItem" << item << "SecondaryActivate" << QVariantList{1012, 12};
    QTest::newRow("item ContextMenu") << "/StatusNotifierItem" << item << "ContextMenu" << QVariantList{1012, 12};
    QTest::newRow("item Scroll") << "/StatusNotifierItem" << item << "Scroll" << QVariantList{120, "vertical"};
    QTest::newRow("item GetAll") << "/StatusNotifierItem" << properties << "GetAll" << QVariantList{item};
    QTest::newRow("menu GetAll") << "/MenuBar" << properties << "GetAll" << QVariantList{menu};
    QTest::newRow("menu GetLayout, one level")
        << "/MenuBar" << menu << "GetLayout" << QVariantList{0, 1, QStringList()};
    QTest::newRow("menu GetLayout, whole") << "/MenuBar" << menu << "GetLayout" << QVariantList{0, -1, QStringList()};
    // The ids go as a QList<int>, sent as ai. A QVariantList would be sent as av and not match the
    // method.
    QTest::newRow("menu GetGroupProperties") << "/MenuBar" << menu << "GetGroupProperties"
                                             << QVariantList{QVariant::fromValue(QList<int>{1, 2, 4}), QStringList()};
    QTest::newRow("menu GetProperty") << "/MenuBar" << menu << "GetProperty" << QVariantList{1, "label"};
    QTest::newRow("menu AboutToShow") << "/MenuBar" << menu << "AboutToShow" << QVariantList{0};
    QTest::newRow("menu AboutToShowGroup")
        << "/MenuBar" << menu << "AboutToShowGroup" << QVariantList{QVariant::fromValue(QList<int>{0})};
    QTest::newRow("menu Event opened") << "/MenuBar" << menu << "Event" << QVariantList{0, "opened", noData, 0u};
    QTest::newRow("menu Event clicked") << "/MenuBar" << menu << "Event" << QVariantList{2, "clicked", noData, 0u};
    QTest::newRow("menu EventGroup") << "/MenuBar" << menu << "EventGroup"
                                     << QVariantList{QVariant::fromValue(
                                            QList<ombrix::dbusmenu::Event>{{0, "closed", QDBusVariant(0), 0u}})};
  }
  void answersHostsQuietly() {
    QFETCH(QString, path);
    QFETCH(QString, interface);
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QDBusConnection panel = bus_->connect();
    Watcher watcher(panel);
    QVERIFY(watcher.start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    showOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    // The pattern matches a warning with any text. Set once the item is on the panel, it covers
    // the call and the wait after it, but not the set-up.
    QTest::failOnWarning(QRegularExpression("."));

    QDBusMessage call = QDBusMessage::createMethodCall(item.serviceName(), path, interface, method);
    // setArguments() takes the list as the arguments themselves, where << would append it as a
    // single one.
    call.setArguments(arguments);
    const QDBusMessage reply = callAndWait(panel, call);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    // What the call set off runs from the event loop.
    QTest::qWait(50);
  }

  // A tray hands over an activation token just before the click it is for,
  // here the choice of an entry: the window the entry shows asks Qt to
  // activate it, and Qt's Wayland plugin takes the token from the
  // environment then. Each click brings its own.
  void activationTokenReachesTheChosenEntry() {
    QDBusConnection panel = bus_->connect();
    Watcher watcher(panel);
    QVERIFY(watcher.start(true));
    ombrix::StatusNotifierItem item(nullptr, bus_->connect());
    showOnPanel(item, watcher);
    if (QTest::currentTestFailed()) return;
    QStringList tokensWhenChosen;
    // The item is the context object, so the connection ends with it. The menu outlives this
    // function, and its action would otherwise keep a lambda that refers to a list no longer
    // there.
    connect(menu_->actions().at(0), &QAction::triggered, &item,
            [&] { tokensWhenChosen << qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); });

    // One round would also pass if the first token were kept for good: the second click must see
    // the second token.
    for (const QString token : {"kwin-1", "gnome-shell/Ombrix/2-TIME123"}) {
      callAndWait(panel, QDBusMessage::createMethodCall(item.serviceName(), "/StatusNotifierItem",
                                                        "org.kde.StatusNotifierItem", "ProvideXdgActivationToken")
                             << token);
      callAndWait(panel,
                  QDBusMessage::createMethodCall(item.serviceName(), "/MenuBar", "com.canonical.dbusmenu", "Event")
                      << 1 << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u);
    }
    QTRY_COMPARE(tokensWhenChosen, (QStringList{"kwin-1", "gnome-shell/Ombrix/2-TIME123"}));
  }

  // clang-format off
  void labels_data() {
    // Qt marks an access key with an ampersand and the exported label with an underscore, so a
    // real underscore has to be doubled.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << "Bexolan" << "Bexolan";
    QTest::newRow("access key") << "&OK" << "_OK";
    QTest::newRow("literal ampersand") << "a && b" << "a & b";
    QTest::newRow("literal underscore") << "a_b" << "a__b";
    // The first underscore marks the key, and the other two stand for the character itself.
    QTest::newRow("underscore as the access key") << "&_x" << "___x";
    // With no character after it the ampersand marks nothing and is kept.
    QTest::newRow("ampersand at the end") << "a&" << "a&";
  }
  // clang-format on
  void labels() {
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(ombrix::DBusMenuExporter::label(text), label);
  }
};

// The menu and the pixmap need a full QApplication, which this macro creates and the guiless one
// does not.
QTEST_MAIN(TestStatusNotifierItem)
#include "tst_statusnotifieritem.moc"
