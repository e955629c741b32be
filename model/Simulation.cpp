#include "Simulation.h"

#include "Switch.h"

#include <algorithm>

// Out of line, so that a step with no one listening pays for the test alone.
template <class Callback> void Simulation::tell(Callback callback) {
    if (!listeners.empty())
        tellEach(callback);
}

// By index, as a listener may add another while being told (that one hears from the next
// event on) or run the simulation, which tells again from inside. Blanked entries are
// dropped once the outermost telling ends; that moves pointers only, so a step allocates
// nothing.
template <class Callback> void Simulation::tellEach(Callback callback) {
    const std::size_t told = listeners.size();
    ++telling;
    for (std::size_t i = 0; i < told; ++i) {
        if (listeners[i])
            callback(*listeners[i]);
    }
    if (--telling == 0 && blanked) {
        std::erase(listeners, nullptr);
        blanked = false;
    }
}

FileResult Simulation::load(const std::string& filename) {
    const bool wasEmpty = held.empty();
    return afterRead(held.load(filename), wasEmpty);
}

FileResult Simulation::readText(std::string_view text) {
    const bool wasEmpty = held.empty();
    return afterRead(held.readText(text), wasEmpty);
}

FileResult Simulation::readCopyOf(const Circuit& other) {
    std::string text;
    const FileResult written = other.writeText(text);
    return written.ok() ? readText(text) : written;
}

// A file holds no levels: read into an empty circuit, every level is low, so every LIGHT
// already shows its input's level and settling would change nothing. Elements appended to
// others settle with them.
FileResult Simulation::afterRead(FileResult result, bool wasEmpty) {
    if (result.ok()) {
        if (!wasEmpty)
            held.settleLights();
        tell([](SimulationListener& l) { l.afterLoad(); });
    }
    return result;
}

void Simulation::step() {
    held.stepAndSettleLights();
    ++steps;
    tell([this](SimulationListener& l) { l.afterStep(steps); });
}

void Simulation::step(uint64_t count) {
    for (uint64_t i = 0; i < count; ++i)
        step();
}

void Simulation::toggle(Primitive& element) {
    if (element.getID() != pSWITCH || held.numberOf(&element) == 0)
        return;
    element.hit();
    held.settleLights();
    tell([&element](SimulationListener& l) { l.afterToggle(element); });
}

void Simulation::setSwitch(Primitive& element, bool high) {
    if ((element.getOutput() != 0) != high)
        toggle(element);
}

void Simulation::reset() {
    for (std::size_t i = 0; i < held.size(); ++i)
        held.at(i)->reset();
    steps = 0;
    held.settleLights();
    tell([](SimulationListener& l) { l.afterReset(); });
}

void Simulation::edited() {
    held.settleLights();
    tell([](SimulationListener& l) { l.afterEdit(); });
}

void Simulation::addListener(SimulationListener& listener) {
    listeners.push_back(&listener);
}

// Only blanked here: the listener may be removing itself, or another, while being told.
void Simulation::removeListener(SimulationListener& listener) {
    std::ranges::replace(listeners, &listener, static_cast<SimulationListener*>(nullptr));
    blanked = true;
}
