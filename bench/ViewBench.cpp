// A running circuit window: a step and what it costs to show it, every interaction's
// latency, for circuits of up to the
// largest a file can hold. Three layouts: "canvas" spreads the elements over 32000 x 32000
// pixels at 100% (the view sees a small part); "visible" keeps about as many elements in
// view as a window holds side by side (the density of 1000 elements in 600 x 600 pixels)
// at 100%; "whole" is that circuit zoomed to show all of it (down to 25%). The largest
// circuit is also measured at 200%; run under QT_SCALE_FACTOR=2 for a screen of device pixel
// ratio 2.

#include "ChildCost.h"
#include "model/Simulation.h"
#include "model/Switch.h"
#include "tests/support/RandomCircuit.h"
#include "ui/FileChooser.h"
#include "ui/RecoveryCopy.h"
#include "ui/RecoveryStore.h"
#include "ui/TVexaChild.h"
#include "ui/TimingDiagram.h"
#include "ui/TimingDock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Layout { Canvas, Visible, Whole };

class NoDialogs final : public FileChooser {
public:
    QString openFileName(QWidget*) override { return {}; }
    QString saveFileName(QWidget*) override { return {}; }
    QString pictureFileName(QWidget*, const QString&) override { return {}; }
    std::optional<picture_export::Options> pictureOptions(QWidget*, bool,
                                                          const picture_export::Options&) override {
        return std::nullopt;
    }
    QString waveformFileName(QWidget*) override { return {}; }
    QString vectorFileName(QWidget*) override { return {}; }
    QString verilogFileName(QWidget*, const QString&) override { return {}; }
};

// The window of the size a maximised circuit window has in the main window's first size.
constexpr QSize kWindowSize(800, 600);

std::unique_ptr<TVexaChild> openWindow(std::size_t count, Layout layout, double zoom = 1.0) {
    const int extent = layout == Canvas ? 32000 : static_cast<int>(600 * std::sqrt(count / 1000.0));
    Circuit circuit;
    fillRandomCircuit(circuit, count, 1, extent);
    std::string text;
    circuit.writeText(text);
    QTemporaryDir folder;
    const QString path = folder.filePath("bench.cir");
    std::ofstream(path.toStdString(), std::ios::binary) << text;

    auto window = std::make_unique<TVexaChild>(std::make_shared<NoDialogs>());
    window->resize(kWindowSize);
    window->show();
    QApplication::processEvents();
    window->loadFile(path);
    if (layout == Whole)
        window->fitCircuit();
    else
        window->view().setZoom(zoom);
    // Past the start, where every level still settles, and past the drawing of a crowded
    // view on another thread, until which a tick draws nothing.
    for (int i = 0; i < 200; ++i)
        window->advance();
    while (!window->view().showsExactPicture())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    return window;
}

// One tick of a running window: the step, the picture brought up to date, and the screen
// painted from it.
void BM_Tick(benchmark::State& state) {
    const auto window = openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)),
                                   state.range(2) / 100.0);
    for (auto _ : state) {
        window->advance();
        QApplication::processEvents();
    }
    state.counters["zoom%"] = window->view().zoom() * 100;
}

// What a scroll, a resize or an edit costs: the visible part drawn afresh.
void BM_Repaint(benchmark::State& state) {
    const auto window = openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)),
                                   state.range(2) / 100.0);
    for (auto _ : state) {
        window->Repaint();
        QApplication::processEvents();
    }
}

// The first tick after a scroll or an edit, which maps the picture's pixels afresh.
void BM_FirstTickAfterScroll(benchmark::State& state) {
    const auto window = openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)),
                                   state.range(2) / 100.0);
    int step = 1;
    for (auto _ : state) {
        step = -step;
        window->view().scrollTo(window->view().scrollOffset() + QPoint(step, 0));
        window->advance();
        QApplication::processEvents();
    }
}

// Counts the widget's paint events.
class FrameCount final : public QObject {
public:
    FrameCount(QWidget& watched, int& count) : widget(watched), frames(count) {
        widget.installEventFilter(this);
    }
    ~FrameCount() override { widget.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        frames += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget& widget;
    int& frames;
};

// A window left running on its own timer for a second: how many of the 100 ticks a second
// it asks for it keeps, how many frames it paints, and how late an event queued behind
// the ticks (what a menu waits for) is handled. With a third argument of 1 its recovery
// copy is written every 100 ms meanwhile (300 times as often as a window with changes
// writes it), to show what a copy costs the running window.
void BM_RunningWindow(benchmark::State& state) {
    const auto window =
        openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)));
    QTemporaryDir stateFolder;
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder.path()));
    auto store = std::make_shared<RecoveryStore>();
    auto* copy = new RecoveryCopy(*window, store);
    QTimer copies;
    if (state.range(2) != 0) {
        // One edit, so that the window has unsaved changes (a full circuit takes no Add).
        Primitive* first = window->circuit().at(0);
        window->moveElement(first, first->getPosition() + TSize{1, 1});
        QObject::connect(&copies, &QTimer::timeout, [copy] { copy->writeNow(); });
        copies.start(100);
    }
    int frames = 0;
    FrameCount counting(*window->viewport(), frames);
    window->setPaused(false);
    double steps = 0;
    double seconds = 0;
    double worstLatency = 0;
    for (auto _ : state) {
        const uint64_t before = window->stepCount();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            QElapsedTimer queued;
            queued.start();
            bool handled = false;
            QMetaObject::invokeMethod(
                qApp, [&] { handled = true; }, Qt::QueuedConnection);
            while (!handled)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            worstLatency = std::max(worstLatency, queued.nsecsElapsed() / 1e6);
        }
        steps += static_cast<double>(window->stepCount() - before);
        seconds += clock.elapsed() / 1000.0;
    }
    window->setPaused(true);
    copies.stop();
    store->flush();
    state.counters["steps/s"] = steps / seconds;
    state.counters["frames/s"] = frames / seconds;
    state.counters["worst event ms"] = worstLatency;
}

// A switch whose middle shows in the window's viewport, or null.
Primitive* switchInView(const TVexaChild& window) {
    const QRect shown = window.viewport()->rect();
    for (std::size_t i = 0; i < window.circuit().size(); ++i) {
        Primitive* element = window.circuit().at(i);
        const QPoint at = window.view().toViewport(element->getPosition() + TSize{16, 16});
        if (element->getID() == pSWITCH && shown.contains(at))
            return element;
    }
    return nullptr;
}

// Grabs the element near its corner and moves it by `dx` viewport pixels, in two moves.
void postDrag(const TVexaChild& window, const Primitive* element, int dx) {
    QWidget& viewport = *window.viewport();
    const QPoint from = element ? window.view().toViewport(element->getPosition() + TSize{8, 8})
                                : viewport.rect().center();
    const QPoint to = from + QPoint(dx, 0);
    const auto post = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QApplication::postEvent(&viewport,
                                new QMouseEvent(type, at, viewport.mapToGlobal(at), Qt::LeftButton,
                                                buttons, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, from, Qt::LeftButton);
    post(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    post(QEvent::MouseMove, to, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// An arrow key pressed and released on the window, which nudges its selection.
void postNudge(TVexaChild& window, bool back) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QApplication::postEvent(
            &window, new QKeyEvent(type, back ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier));
}

// The input a user gives a window running at Maximum, one after the other, each queued
// behind whatever the window has queued: a call (what a menu command waits for), a click
// on a switch in view (which selects it), a key, a wheel notch (scrolling, each back the
// other way), opening a menu, a nudge of the selected switch by an arrow key and a drag of
// it by an icon's width (each back the other way). Each one's wait runs from its queueing
// until its receiver gets it (the menu: until it is painted; a nudge and a drag: their
// key or button release, handled once the move has been drawn).
class InputProbes final : public QObject {
public:
    enum Kind { Call, SwitchClick, Key, Wheel, Menu, Nudge, Drag, kKinds };
    static constexpr std::array<const char*, kKinds> kNames{"call", "click", "key", "wheel",
                                                            "menu", "nudge", "drag"};

    // `edits`: whether nudges and drags are among the inputs, each an edit that draws the
    // window anew.
    InputProbes(TVexaChild& watched, QMenu& shown, bool edits)
        : window(watched), menu(shown), kinds(edits ? kKinds : Nudge) {
        window.installEventFilter(this);
        window.viewport()->installEventFilter(this);
        menu.installEventFilter(this);
        probed = switchInView(window);
    }
    ~InputProbes() override {
        window.removeEventFilter(this);
        window.viewport()->removeEventFilter(this);
        menu.removeEventFilter(this);
    }
    Kind kind() const { return next; }
    // Gives the next input and handles events until it has arrived; its wait in ms.
    double probe() {
        arrived = false;
        QElapsedTimer queued;
        queued.start();
        give();
        while (!arrived)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double waited = static_cast<double>(queued.nsecsElapsed()) / 1e6;
        if (next == Menu)
            menu.close();
        next = static_cast<Kind>((next + 1) % kinds);
        return waited;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        arrived = arrived || (watched == awaited && event->type() == awaitedType);
        return false;
    }

private:
    // Where the probed switch is now (the wheel scrolls it, a drag moves it), `inside` from
    // its corner.
    QPoint switchAt(int inside = 16) const {
        return probed ? window.view().toViewport(probed->getPosition() + TSize{inside, inside})
                      : window.viewport()->rect().center();
    }
    void await(QObject* receiver, QEvent::Type type) {
        awaited = receiver;
        awaitedType = type;
    }
    void give() {
        QWidget* viewport = window.viewport();
        switch (next) {
        case Call:
            await(this, QEvent::MetaCall);
            QMetaObject::invokeMethod(
                this, [this] { arrived = true; }, Qt::QueuedConnection);
            return;
        case SwitchClick:
            await(viewport, QEvent::MouseButtonRelease);
            for (const auto& [type, buttons] :
                 {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                  std::pair{QEvent::MouseButtonRelease, Qt::NoButton}})
                QApplication::postEvent(
                    viewport, new QMouseEvent(type, switchAt(), viewport->mapToGlobal(switchAt()),
                                              Qt::LeftButton, buttons, Qt::NoModifier));
            return;
        case Key:
            await(&window, QEvent::KeyRelease);
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QApplication::postEvent(&window,
                                        new QKeyEvent(type, Qt::Key_Shift, Qt::NoModifier));
            return;
        case Wheel: {
            await(viewport, QEvent::Wheel);
            const QPoint at = viewport->rect().center();
            wheelBack = !wheelBack;
            QApplication::postEvent(viewport,
                                    new QWheelEvent(at, viewport->mapToGlobal(at), QPoint(),
                                                    QPoint(0, wheelBack ? -120 : 120), Qt::NoButton,
                                                    Qt::NoModifier, Qt::NoScrollPhase, false));
            return;
        }
        case Menu:
            await(&menu, QEvent::Paint);
            QMetaObject::invokeMethod(
                &menu, [this] { menu.popup(window.mapToGlobal(QPoint(40, 40))); },
                Qt::QueuedConnection);
            return;
        case Nudge:
            await(&window, QEvent::KeyRelease);
            nudgeBack = !nudgeBack;
            postNudge(window, nudgeBack);
            return;
        case Drag:
            await(viewport, QEvent::MouseButtonRelease);
            dragBack = !dragBack;
            postDrag(window, probed, dragBack ? -kIconSize : kIconSize);
            return;
        case kKinds:
            return;
        }
    }

    TVexaChild& window;
    QMenu& menu;
    const Primitive* probed = nullptr;
    int kinds;
    Kind next = Call;
    bool wheelBack = false;
    bool nudgeBack = false;
    bool dragBack = false;
    QObject* awaited = nullptr;
    QEvent::Type awaitedType = QEvent::None;
    bool arrived = false;
};

// The engine's own steps a second on a copy of a window's circuit, with nothing listening,
// as torvane-sim steps it: what a window at Maximum is measured against.
double engineRate(const Circuit& circuit) {
    Simulation bare;
    bare.readCopyOf(circuit);
    uint64_t steps = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200) {
        bare.step(64);
        steps += 64;
    }
    return static_cast<double>(steps) * 1e9 / static_cast<double>(clock.nsecsElapsed());
}

// torvane-sim's own steps a second on a window's circuit, timed from the outside as
// bench/sim-throughput times it: CPU seconds of many steps less those of none, so that being
// put off the CPU costs it nothing. It runs where bench_view runs (a child keeps the CPUs it
// may use), right beside each window run, since a virtual CPU's speed changes from one second
// to the next with what shares its core.
class SimYardstick {
public:
    explicit SimYardstick(const Circuit& circuit) : path(folder.filePath("c.cir").toStdString()) {
        std::string text;
        circuit.writeText(text);
        std::ofstream(path, std::ios::binary) << text;
    }
    // Steps for about a fifth of a second at the rate given; 0 if torvane-sim failed.
    double rate(double roughRate) const {
        const auto steps = static_cast<uint64_t>(std::max(1000.0, roughRate / 5));
        const double busy = cpuOf(steps);
        const double idle = cpuOf(0);
        return busy > idle && idle >= 0 ? static_cast<double>(steps) / (busy - idle) : 0;
    }

private:
    double cpuOf(uint64_t steps) const {
        std::vector<std::string> args{TORVANE_SIM, "--steps", std::to_string(steps), "--final",
                                      path};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::optional<ChildCost> cost = runChild(argv.data(), true);
        return cost && WIFEXITED(cost->status) && WEXITSTATUS(cost->status) == 0 ? cost->cpuSeconds
                                                                                 : -1;
    }

    QTemporaryDir folder;
    std::string path;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::unique_ptr<QMenu> probeMenu(QWidget& parent) {
    auto menu = std::make_unique<QMenu>(&parent);
    for (const char* entry : {"New", "Open...", "Save", "Save As...", "Print...", "Exit"})
        menu->addAction(QString::fromLatin1(entry));
    return menu;
}

// Windows running at Maximum for a second per repetition, left alone or (with a fifth
// argument of 1) given input to the first every 40 ms, nudges and drags among it with 2: the
// steps a second of each (and their share of the engine's own rate on the same circuit, and
// all windows' together of torvane-sim's, both measured before each repetition: the median
// share over the repetitions and the least), the frames it paints, and how long each kind of
// input waited (worst, 99th percentile and median over all, worst
// of each kind). With a third argument of 1 the first window's timing diagram is shown, recording
// its default rows, in a dock of its own beside the window as the main window's dock shows it.
void BM_MaximumSpeed(benchmark::State& state) {
    // Before the windows, which take their diagrams back from it as they go.
    TimingDock dock;
    std::vector<std::unique_ptr<TVexaChild>> windows;
    for (long i = 0; i < state.range(2); ++i)
        windows.push_back(
            openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1))));
    TVexaChild& first = *windows.front();
    if (state.range(3) != 0) {
        first.toggleTimingDiagram();
        dock.resize(800, 300);
        dock.showDiagramOf(&first);
        QApplication::processEvents();
    }
    const auto menu = probeMenu(first);
    InputProbes probes(first, *menu, state.range(4) == 2);
    int frames = 0;
    FrameCount counting(*first.viewport(), frames);
    std::vector<double> waits;
    std::array<double, InputProbes::kKinds> worstOfKind{};
    std::vector<double> windowSteps(windows.size());
    double seconds = 0;
    double engineSteps = 0;
    const SimYardstick yardstick(first.circuit());
    std::vector<double> simRates;
    std::vector<double> simShares;
    for (auto _ : state) {
        const double engine = engineRate(first.circuit());
        engineSteps += engine;
        const double sim = yardstick.rate(engine);
        std::vector<uint64_t> before;
        for (const auto& window : windows) {
            before.push_back(window->stepCount());
            window->setSpeed(StepPacer::kMaximum);
            window->setPaused(false);
        }
        QElapsedTimer clock;
        clock.start();
        while (state.range(4) == 0 && clock.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        while (clock.elapsed() < 1000) {
            // The windows run on their own between inputs, as between a user's.
            QElapsedTimer between;
            between.start();
            while (between.elapsed() < 40)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const InputProbes::Kind kind = probes.kind();
            waits.push_back(probes.probe());
            worstOfKind[kind] = std::max(worstOfKind[kind], waits.back());
        }
        const double repetition = clock.elapsed() / 1000.0;
        seconds += repetition;
        double together = 0;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i]->setPaused(true);
            const auto stepped = static_cast<double>(windows[i]->stepCount() - before[i]);
            windowSteps[i] += stepped;
            together += stepped;
        }
        if (sim > 0) {
            simRates.push_back(sim);
            simShares.push_back(together / repetition / sim);
        }
    }
    state.counters["steps/s"] = windowSteps.front() / seconds;
    state.counters["of engine"] =
        windowSteps.front() / seconds / (engineSteps / state.iterations());
    if (windows.size() > 1)
        state.counters["second/first"] = windowSteps.back() / windowSteps.front();
    if (!simShares.empty()) {
        state.counters["torvane-sim steps/s"] = median(simRates);
        state.counters["of torvane-sim"] = median(simShares);
        state.counters["least of torvane-sim"] =
            *std::min_element(simShares.begin(), simShares.end());
    }
    state.counters["frames/s"] = frames / seconds;
    if (waits.empty())
        return;
    std::sort(waits.begin(), waits.end());
    state.counters["worst ms"] = waits.back();
    state.counters["p99 ms"] = waits[waits.size() * 99 / 100];
    state.counters["median ms"] = waits[waits.size() / 2];
    for (int kind = 0; kind < InputProbes::kKinds; ++kind)
        state.counters[std::string("worst ") + InputProbes::kNames[kind]] = worstOfKind[kind];
}

void layouts(benchmark::internal::Benchmark* bench) {
    for (long count : {1000L, 10000L, 32767L})
        for (long layout : {Canvas, Visible, Whole})
            bench->Args({count, layout, 100});
    bench->ArgNames({"elements", "layout(0 canvas,1 visible,2 whole)", "zoom%"});
    bench->Unit(benchmark::kMicrosecond);
}

// The largest circuit zoomed in, where the pictures are drawn larger than they are stored.
void layoutsZoomed(benchmark::internal::Benchmark* bench) {
    layouts(bench);
    for (long layout : {Canvas, Visible})
        bench->Args({32767L, layout, 200});
}

BENCHMARK(BM_Tick)->Apply(layoutsZoomed);
BENCHMARK(BM_Repaint)->Apply(layoutsZoomed)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_FirstTickAfterScroll)->Apply(layoutsZoomed);
BENCHMARK(BM_RunningWindow)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (long count : {1000L, 10000L, 32767L})
            for (long layout : {Canvas, Visible, Whole})
                for (long recovery : {0L, 1L})
                    bench->Args({count, layout, recovery});
        bench->ArgNames({"elements", "layout(0 canvas,1 visible,2 whole)", "recovery copies"});
    })
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaximumSpeed)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (long count : {10L, 1000L, 32767L})
            for (long input : {0L, 1L})
                bench->Args({count, Visible, 1, 0, input});
        bench->Args({32767, Visible, 1, 0, 2});
        for (long count : {1000L, 32767L}) {
            bench->Args({count, Whole, 1, 0, 1});
            bench->Args({count, Visible, 1, 1, 1});
            bench->Args({count, Visible, 2, 0, 1});
        }
        bench->ArgNames(
            {"elements", "layout(0 canvas,1 visible,2 whole)", "windows", "diagram", "input"});
    })
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Waits for the widget's next paint event.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget& watched) : widget(watched) { widget.installEventFilter(this); }
    ~PaintWatch() override { widget.removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    // Handles events until the widget has painted; false after `limitMs` without.
    bool waitForPaint(int limitMs) {
        return waitFor([this] { return painted; }, limitMs);
    }
    // Handles events until the widget has painted the view's exact picture, after a first
    // frame that may have shown a moved one while the exact one was drawn.
    bool waitForExactFrame(const CircuitView& view, int limitMs) {
        if (view.showsExactPicture())
            return true;
        painted = false;
        return waitFor([this, &view] { return painted && view.showsExactPicture(); }, limitMs);
    }
    static bool waitFor(const std::function<bool()>& done, int limitMs) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return done();
    }
    bool painted = false;

private:
    QWidget& widget;
};

enum Interaction { WheelNotch, ScrollBarDrag, ZoomInOut, Fit, ActualSize, OpenMenu, Nudge, Drag };

// One interaction given as the user gives it: the input is queued behind whatever the
// window has queued (a running window's ticks); false for the closing of the menu, which
// shows nothing new. Each second call undoes the first, so that the repetitions start alike.
bool giveInput(TVexaChild& window, Interaction interaction, bool back, QMenu& menu,
               double startZoom) {
    QWidget* viewport = window.viewport();
    const auto queued = [&window](std::function<void()> call) {
        QMetaObject::invokeMethod(&window, std::move(call), Qt::QueuedConnection);
    };
    switch (interaction) {
    case WheelNotch: {
        const QPoint at = viewport->rect().center();
        QApplication::postEvent(viewport,
                                new QWheelEvent(at, viewport->mapToGlobal(at), QPoint(),
                                                QPoint(0, back ? -120 : 120), Qt::NoButton,
                                                Qt::ControlModifier, Qt::NoScrollPhase, false));
        return true;
    }
    case ScrollBarDrag:
        queued([&window, back] {
            QScrollBar* bar = window.horizontalScrollBar();
            bar->setSliderDown(true);
            bar->setSliderPosition(bar->sliderPosition() + (back ? -40 : 40));
            bar->setSliderDown(false);
        });
        return true;
    case ZoomInOut:
        queued([&window, back] { back ? window.zoomOut() : window.zoomIn(); });
        return true;
    case Fit:
        queued([&window, back, startZoom] {
            back ? window.view().setZoom(startZoom) : window.fitCircuit();
        });
        return true;
    case ActualSize:
        queued([&window, back, startZoom] {
            back ? window.view().setZoom(startZoom) : window.showActualSize();
        });
        return true;
    case OpenMenu:
        if (back) {
            menu.close();
            return false;
        }
        queued([&menu, &window] { menu.popup(window.mapToGlobal(QPoint(40, 40))); });
        return true;
    case Nudge:
        postNudge(window, back);
        return true;
    case Drag:
        postDrag(window, switchInView(window), back ? -kIconSize : kIconSize);
        return true;
    }
    return false;
}

// How long an interaction takes, from the input to the first frame that shows its result
// painted (a crowded view may first show its last picture moved) and to the frame of the
// exact picture (and, apart, to the exact frames drawn afresh after a moved one: "drawn", and
// how many): the median and the 90th percentile of the repetitions with the least and the
// most beside them, at a zoom (0: the whole circuit fitted), paused or running at the default
// speed, at the screen's device pixel ratio (QT_SCALE_FACTOR=2 for 2). Run on the X platform too
// (bench/view-latency).
void BM_Interaction(benchmark::State& state) {
    const auto zoom = static_cast<double>(state.range(1)) / 100;
    const auto window = openWindow(static_cast<std::size_t>(state.range(0)),
                                   zoom == 0 ? Whole : Visible, zoom == 0 ? 1.0 : zoom);
    const auto interaction = static_cast<Interaction>(state.range(2));
    const double startZoom = window->view().zoom();
    QMenu menu(window.get());
    for (const char* entry : {"New", "Open...", "Save", "Save As...", "Print...", "Exit"})
        menu.addAction(QString::fromLatin1(entry));
    // A nudge or a drag moves the selection: a switch in view. Only they select, since a
    // picture with marks is not kept for a view moved back to.
    if (interaction == Nudge || interaction == Drag)
        if (Primitive* probed = switchInView(*window))
            window->select({probed});
    window->setPaused(state.range(3) == 0);
    std::vector<double> latencies;
    std::vector<double> exactLatencies;
    // The exact frames that came after a first frame showing the last picture moved: those
    // drawn afresh, apart from those a kept picture showed at once.
    std::vector<double> drawnLatencies;
    bool back = false;
    for (auto _ : state) {
        // Let a running window tick between inputs, as it does between a user's.
        QElapsedTimer between;
        between.start();
        while (between.elapsed() < 30)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The widget to watch is known before the input is handled, since it is queued.
        PaintWatch watch(interaction == OpenMenu ? static_cast<QWidget&>(menu)
                                                 : *window->viewport());
        QElapsedTimer clock;
        clock.start();
        // An input that changes nothing (a zoom already at its bound) paints no frame.
        if (giveInput(*window, interaction, back, menu, startZoom) && watch.waitForPaint(2000)) {
            latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            const bool atOnce = window->view().showsExactPicture();
            if (watch.waitForExactFrame(window->view(), 5000)) {
                exactLatencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
                if (!atOnce)
                    drawnLatencies.push_back(exactLatencies.back());
            }
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        back = !back;
    }
    window->setPaused(true);
    const auto report = [&state](std::vector<double>& found, const std::string& frame) {
        std::sort(found.begin(), found.end());
        if (found.empty())
            return;
        state.counters[frame + " median ms"] = found[found.size() / 2];
        state.counters[frame + " p90 ms"] = found[found.size() * 9 / 10];
        state.counters[frame + " least ms"] = found.front();
        state.counters[frame + " most ms"] = found.back();
    };
    report(latencies, "first");
    report(exactLatencies, "exact");
    report(drawnLatencies, "drawn");
    state.counters["drawn"] = static_cast<double>(drawnLatencies.size());
    state.counters["zoom%"] = window->view().zoom() * 100;
    state.counters["dpr"] = window->devicePixelRatioF();
}
BENCHMARK(BM_Interaction)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (long zoom : {0L, 25L, 50L, 100L, 200L, 400L})
            for (long interaction = WheelNotch; interaction <= OpenMenu; ++interaction)
                for (long running : {0L, 1L})
                    bench->Args({32767L, zoom, interaction, running});
        for (long zoom : {0L, 100L})
            for (long interaction : {Nudge, Drag})
                for (long running : {0L, 1L})
                    bench->Args({32767L, zoom, interaction, running});
        bench->ArgNames(
            {"elements", "zoom%(0 fitted)",
             "input(0 wheel,1 scroll bar,2 zoom,3 fit,4 actual size,5 menu,6 nudge,7 drag)",
             "running"});
    })
    ->Iterations(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a recovery copy costs the window's own thread: the circuit as text (the disk is
// the store's thread's).
void BM_RecoveryText(benchmark::State& state) {
    const auto window = openWindow(static_cast<std::size_t>(state.range(0)), Canvas);
    for (auto _ : state) {
        std::string text;
        window->circuit().writeText(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RecoveryText)->Arg(32767)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
