/*
 * Plays a JSON scenario in place of a real host and its SDKs. Load checks the scenario and fills
 * the entry table; Attach hands the recording SDKs to the engine, hooks Pump into the update phase
 * and schedules the start callbacks, so a scenario must be loaded before attaching for those to
 * run. Host calls arrive in Call and SDK calls in OnSdkCall; both write a journal line and queue
 * the entry's callbacks, which Pump later passes to Deliver. One non-recursive mutex guards the
 * queue and the journal, and it is released before receivers run.
 */
#include "engine/host/HostSimulator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/host/SecretMask.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdsSdk.h"

namespace lumora::engine {

namespace {

using nlohmann::json;
// Journal lines keep their fields in the order written.
using ojson = nlohmann::ordered_json;

// Host methods whose every argument is a payment record or order.
bool SecretMethod(const std::string& method) {
    return method == "handlePurchaseToOrderId" || method == "pay";
}

ojson MaskedText(const std::string& text) {
    return SecretMask::Text(text);
}

ojson HostArgJson(const HostArg& a, bool secret) {
    if (const auto* s = std::get_if<std::string>(&a))
        return secret ? ojson(SecretMask::kMasked) : MaskedText(*s);
    if (const auto* i = std::get_if<int32_t>(&a)) return *i;
    // A byte array is journaled by its size alone: 16 bytes become {"bytes":16}.
    return ojson{{"bytes", std::get<std::vector<uint8_t>>(a).size()}};
}

bool KnownEvent(const std::string& e) {
    return std::any_of(std::begin(IAdsSdk::kEvents), std::end(IAdsSdk::kEvents),
                       [&](const char* k) { return e == k; });
}

bool KnownSdk(const std::string& s) {
    return s == "Firebase" || s == "AppsFlyer" || s == "Facebook" || s == "AdTiming" ||
           s == "AnySDK";
}

// Throws std::invalid_argument naming the place of a bad field.
HostSimulator::Callback ParseCallback(const json& c, const std::string& where,
                                      const HostSimulator::ReceiverCheck& check) {
    if (!c.is_object()) throw std::invalid_argument(where + ": a callback must be an object");
    HostSimulator::Callback cb;
    // A missing key leaves the field at its default; a key of another type is refused.
    auto text = [&](const char* k, std::string& out) {
        if (auto it = c.find(k); it != c.end()) {
            if (!it->is_string())
                throw std::invalid_argument(where + ": \"" + k + "\" must be a text");
            out = it->get<std::string>();
        }
    };
    text("receiver", cb.receiver);
    text("method", cb.method);
    text("event", cb.event);
    text("text", cb.text);
    if (auto it = c.find("frames"); it != c.end()) {
        // The upper limit, 16777216, keeps the value inside an int and leaves ample room for
        // adding the current frame count in Schedule.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1 << 24)
            throw std::invalid_argument(where + ": \"frames\" must be a whole number of frames");
        cb.frames = it->get<int>();
    }
    if (auto it = c.find("seconds"); it != c.end()) {
        // Negative values are refused because a negative seconds field means "not set" to Pump; 0
        // is allowed and counts as set.
        if (!it->is_number() || it->get<double>() < 0)
            throw std::invalid_argument(where + ": \"seconds\" must be a number of seconds");
        cb.seconds = it->get<double>();
    }
    // An SDK event goes to the ads SDK and not to a game object, so it needs no receiver or method
    // and skips the contract check.
    if (!cb.event.empty()) {
        if (!KnownEvent(cb.event))
            throw std::invalid_argument(where + ": unknown SDK event '" + cb.event + "'");
        return cb;
    }
    if (cb.receiver.empty() || cb.method.empty())
        throw std::invalid_argument(where + ": a callback needs \"receiver\" and \"method\"");
    // An empty check function accepts any method name.
    if (check && !check(cb.method))
        throw std::invalid_argument(where + ": '" + cb.method +
                                    "' is no receiver method of the host contract");
    return cb;
}

std::vector<HostSimulator::Callback> ParseList(const json& j, const char* key,
                                               const std::string& where,
                                               const HostSimulator::ReceiverCheck& check) {
    std::vector<HostSimulator::Callback> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_array()) throw std::invalid_argument(where + ": \"" + key + "\" must be a list");
    // The index goes into the place name, so an error can read "calls.pay.callbacks[0]: ...".
    for (size_t i = 0; i < it->size(); ++i)
        out.push_back(
            ParseCallback((*it)[i], where + "." + key + "[" + std::to_string(i) + "]", check));
    return out;
}

}  // namespace

HostSimulator::HostSimulator() {
    // The SDKs share one recorder, so a single observer sees the calls of them all, and the
    // answers set on it in Load serve them all.
    auto recorder = std::make_shared<SdkRecorder>();
    m_sdks = {recorder,
              std::make_shared<RecordingFirebaseSdk>(recorder),
              std::make_shared<RecordingAppsFlyerSdk>(recorder),
              std::make_shared<RecordingFacebookSdk>(recorder),
              std::make_shared<RecordingAdsSdk>(recorder),
              std::make_shared<RecordingChannelSdk>(recorder)};
    recorder->SetObserver([this](const SdkRecorder::Call& c, const json&) { OnSdkCall(c); });
}

HostSimulator::~HostSimulator() {
    // Detaching uses the engine pointer, so an engine still attached must outlive this object. The
    // observer is cleared as well because it captures this, while the engine was given shared
    // pointers to the SDKs and may keep them longer.
    Detach();
    m_sdks.recorder->SetObserver(nullptr);
}

bool HostSimulator::Load(const std::string& text, std::string& error, const ReceiverCheck& check) {
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::invalid_argument("a scenario must be a JSON object");
        // Entries are built in a local map and moved in only after the whole file has passed, so a
        // refused file leaves the earlier entries and start list in place.
        std::map<std::string, Entry> entries;
        if (auto d = j.find("description"); d != j.end() && d->is_string())
            m_description = d->get<std::string>();
        if (auto calls = j.find("calls"); calls != j.end()) {
            if (!calls->is_object()) throw std::invalid_argument("\"calls\" must be an object");
            for (auto& [name, a] : calls->items()) {
                const std::string where = "calls." + name;
                if (!a.is_object()) throw std::invalid_argument(where + " must be an object");
                // A dot separates the two kinds of names: "AppsFlyer.x" is an SDK call and its
                // prefix must be known, while "pay" is a host method and is not checked here.
                if (auto dot = name.find('.');
                    dot != std::string::npos && !KnownSdk(name.substr(0, dot)))
                    throw std::invalid_argument(
                        where + ": unknown SDK '" + name.substr(0, dot) +
                        "' (Firebase, AppsFlyer, Facebook, AdTiming, AnySDK)");
                Entry e;
                if (auto r = a.find("result"); r != a.end()) {
                    if (!r->is_string() && !r->is_number_integer() && !r->is_boolean() &&
                        !r->is_array())
                        throw std::invalid_argument(where +
                                                    ": \"result\" must be a text, a whole "
                                                    "number, a bool or a list");
                    e.result = *r;
                }
                if (auto r = a.find("error"); r != a.end()) {
                    if (!r->is_string())
                        throw std::invalid_argument(where + ": \"error\" must be a text");
                    e.error = r->get<std::string>();
                }
                e.callbacks = ParseList(a, "callbacks", where, check);
                // Both lists have the same format and end up in one, callbacks first, so an item's
                // own "event" field decides how it is delivered, not the list it came from.
                auto events = ParseList(a, "events", where, check);
                e.callbacks.insert(e.callbacks.end(), events.begin(), events.end());
                entries[name] = std::move(e);
            }
        }
        auto start = ParseList(j, "start", "scenario", check);
        std::lock_guard lock(m_mutex);
        m_entries = std::move(entries);
        m_start = std::move(start);
        // Old answers are dropped first, or a call named only in the previous scenario would still
        // be answered.
        m_sdks.recorder->ClearAnswers();
        for (const auto& [name, e] : m_entries) {
            // The recorder needs only the SDK names; host methods are answered by Call from the
            // entry table. An error takes precedence over a result given beside it.
            if (name.find('.') == std::string::npos) continue;
            if (e.error)
                m_sdks.recorder->Answer(name, {{"error", *e.error}});
            else if (!e.result.is_null())
                m_sdks.recorder->Answer(name, {{"result", e.result}});
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool HostSimulator::LoadFile(const std::string& path, std::string& error,
                             const ReceiverCheck& check) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    if (!Load(s.str(), error, check)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool HostSimulator::OpenJournal(const std::string& path, std::string& error) {
    std::lock_guard lock(m_mutex);
    // Append mode keeps the lines of earlier runs. Until a journal is open, Journal does nothing.
    m_journal.open(path, std::ios::app);
    if (!m_journal) {
        error = "cannot write the host journal " + path;
        return false;
    }
    return true;
}

void HostSimulator::Attach(Engine& engine) {
    Detach();
    m_engine = &engine;
    engine.sdk().SetFirebase(m_sdks.firebase);
    engine.sdk().SetAppsFlyer(m_sdks.appsFlyer);
    engine.sdk().SetFacebook(m_sdks.facebook);
    engine.sdk().SetAds(m_sdks.ads);
    engine.sdk().SetChannel(m_sdks.channel);
    // The hook is added once per attachment; the Detach above removes the earlier one, so
    // attaching again does not pump twice per frame.
    m_hook = engine.AddFrameHook(FramePhase::Update, [this] { Pump(); });
    Schedule(m_start);
}

void HostSimulator::Detach() {
    if (!m_engine) return;
    m_engine->RemoveFrameHook(m_hook);
    m_engine = nullptr;
}

// Takes no lock itself: the callers hold m_mutex, and locking it again here would deadlock.
void HostSimulator::Journal(nlohmann::ordered_json line) {
    if (!m_journal.is_open()) return;
    // Time is rounded to milliseconds, so 1.23456 is written as 1.235. These two fields come first
    // in the line because the ordered type keeps insertion order.
    ojson out = {
        {"t", m_engine ? std::round(double(m_engine->time().unscaledTime()) * 1000) / 1000 : 0.0},
        {"frame", m_engine ? m_engine->time().frameCount() : 0}};
    out.update(line);
    // Text that is not valid UTF-8 gets replacement characters; the default error handler would
    // throw and fail the call being journaled. Flushing after each line keeps the journal complete
    // up to a crash.
    m_journal << out.dump(-1, ' ', false, ojson::error_handler_t::replace) << '\n';
    m_journal.flush();
}

void HostSimulator::Schedule(const std::vector<Callback>& cbs) {
    int frame = m_engine ? m_engine->time().frameCount() : 0;
    double now = m_engine ? m_engine->time().unscaledTime() : 0;
    // Both deadlines are stored and Pump picks one. At frame 100 and time 2.0, a callback with
    // frames 1 and seconds 1.5 gets frame 101 and time 3.5, and the time decides. Unscaled time
    // keeps the delay independent of the game's time scale.
    for (const auto& cb : cbs) m_due.push_back({cb, frame + cb.frames, now + cb.seconds});
}

HostResult HostSimulator::Call(const std::string& method, const std::vector<HostArg>& args,
                               HostResultKind expect) {
    Entry entry;
    bool known = false;
    {
        std::lock_guard lock(m_mutex);
        ojson a = ojson::array();
        for (const auto& arg : args) a.push_back(HostArgJson(arg, SecretMethod(method)));
        Journal({{"kind", "host"}, {"method", method}, {"args", a}});
        if (auto it = m_entries.find(method); it != m_entries.end()) {
            // The entry is copied so that the answer can be worked out after the lock is released,
            // even if Load replaces the table meanwhile.
            entry = it->second;
            known = true;
            // Callbacks are queued before the answer is examined, so a call that then throws still
            // sends them.
            Schedule(entry.callbacks);
        }
    }
    if (!known) throw HostError("no method " + method + " on the simulated host");
    if (entry.error) throw HostError(*entry.error);
    HostResult r;
    // The scenario's result must match the type the caller reads; with None it is ignored,
    // whatever it is.
    if (expect == HostResultKind::Int) {
        if (!entry.result.is_number_integer())
            throw HostError("method " + method + " did not answer an int");
        r.kind = HostResultKind::Int;
        r.intValue = entry.result.get<int32_t>();
    } else if (expect == HostResultKind::Text) {
        if (!entry.result.is_string())
            throw HostError("method " + method + " did not answer a String");
        r.kind = HostResultKind::Text;
        r.text = entry.result.get<std::string>();
    }
    return r;
}

// Runs as the recorder's observer. It returns nothing to the SDK caller; it only journals the call
// and queues callbacks.
void HostSimulator::OnSdkCall(const SdkRecorder::Call& call) {
    std::lock_guard lock(m_mutex);
    ojson a = ojson::object();
    for (const auto& p : call.args) {
        // The name is tested before the type, so a secret number or bool is masked as well as a
        // text.
        if (SecretMask::IsSecretKey(p.name))
            a[p.name] = SecretMask::kMasked;
        else if (p.value.type() == ValueType::Integer)
            a[p.name] = p.value.AsInteger();
        else if (p.value.type() == ValueType::Number)
            a[p.name] = p.value.AsNumber();
        else if (p.value.type() == ValueType::Bool)
            a[p.name] = p.value.AsBool();
        else
            a[p.name] = MaskedText(p.value.AsBytesOrText());
    }
    Journal({{"kind", "sdk"}, {"method", call.key()}, {"args", a}});
    if (auto it = m_entries.find(call.key()); it != m_entries.end()) Schedule(it->second.callbacks);
}

int HostSimulator::Pump() {
    if (!m_engine) return 0;
    std::vector<Callback> now;
    {
        std::lock_guard lock(m_mutex);
        // Frame and time are read once, so the copy and the removal below select exactly the same
        // callbacks.
        const int frame = m_engine->time().frameCount();
        const double time = m_engine->time().unscaledTime();
        auto due = [&](const Due& d) {
            return d.cb.seconds >= 0 ? time >= d.time : frame >= d.frame;
        };
        for (const auto& d : m_due)
            if (due(d)) now.push_back(d.cb);
        m_due.erase(std::remove_if(m_due.begin(), m_due.end(), due), m_due.end());
    }
    // Outside the lock: a receiver may call the host again.
    for (const auto& cb : now) Deliver(cb);
    // Callbacks queued during these deliveries wait for the next Pump, even with frames 0. The
    // count includes those dropped for want of a receiver.
    return static_cast<int>(now.size());
}

void HostSimulator::Deliver(const Callback& cb) {
    if (!cb.event.empty()) {
        {
            std::lock_guard lock(m_mutex);
            Journal({{"kind", "event"}, {"event", cb.event}, {"text", MaskedText(cb.text)}});
        }
        if (!m_sdks.ads->Raise(cb.event, cb.text))
            m_engine->console().LogWarning("host simulator: no handler for the SDK event '" +
                                           cb.event + "'");
        return;
    }
    {
        // Journaled before sending, so this line precedes those of any host calls the receiver
        // makes in response, and a dropped callback is recorded too.
        std::lock_guard lock(m_mutex);
        Journal({{"kind", "callback"},
                 {"receiver", cb.receiver},
                 {"method", cb.method},
                 {"text", MaskedText(cb.text)}});
    }
    auto go = m_engine->FindGameObject(cb.receiver);
    if (!IsAlive(go)) {
        m_engine->console().LogWarning("host simulator: no receiver object '" + cb.receiver +
                                       "' for " + cb.method + "; the callback is dropped");
        return;
    }
    go->SendMessage(cb.method, cb.text);
}

size_t HostSimulator::pending() const {
    std::lock_guard lock(m_mutex);
    return m_due.size();
}

}  // namespace lumora::engine
