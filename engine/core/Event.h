// Multicast events. Raising works on a snapshot of the subscribers, so handlers may subscribe or
// unsubscribe (themselves or others) while the event is being raised.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` lets a subscriber drop all its handlers at once (RemoveOwner), like unsubscribing a method.
    EventToken Add(Handler h, const void* owner = nullptr) {
        auto e = std::make_shared<Entry>(Entry{++next_, owner, std::move(h), true});
        entries_.push_back(e);
        return e->token;
    }
    void Remove(EventToken token) {
        Erase([token](const Entry& e) { return e.token == token; });
    }
    void RemoveOwner(const void* owner) {
        if (owner) Erase([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        EventToken token;
        const void* owner;
        Handler fn;
        bool live;
    };
    template <class P>
    void Erase(P pred) {
        for (auto& e : entries_)
            if (pred(*e)) e->live = false;  // a snapshot being raised skips it from now on
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](auto& e) { return pred(*e); }),
                       entries_.end());
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken next_ = 0;
};

}  // namespace eng
