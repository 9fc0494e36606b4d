#pragma once
// A copy of a list to walk while the walk may change the list, made into a buffer that is kept
// between walks, so that a steady frame allocates nothing.  A walk that begins while another
// one of the same buffer is under way (a hook that walks again) gets a copy of its own.
//
//     for (Camera* camera : _snapshot.Of(_cameras)) camera->Update();
#include <vector>

namespace host {

template <class T>
class SnapshotBuffer {
public:
    class Snapshot {
    public:
        Snapshot(SnapshotBuffer& owner, const std::vector<T>& source)
            : _owner(owner), _borrowed(!owner._inUse) {
            if (_borrowed) {
                owner._inUse = true;
                owner._items.assign(source.begin(), source.end());
            } else {
                _own = source;
            }
        }
        ~Snapshot() {
            if (!_borrowed) return;
            _owner._items.clear();  // lets go of what the items hold, keeps the memory
            _owner._inUse = false;
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        std::vector<T>& Items() { return _borrowed ? _owner._items : _own; }
        auto begin() { return Items().begin(); }
        auto end() { return Items().end(); }
        auto rbegin() { return Items().rbegin(); }
        auto rend() { return Items().rend(); }

    private:
        SnapshotBuffer& _owner;
        bool _borrowed;
        std::vector<T> _own;
    };

    /// A copy of `source` for one walk.
    Snapshot Of(const std::vector<T>& source) { return Snapshot(*this, source); }

private:
    std::vector<T> _items;
    bool _inUse = false;
};

}  // namespace host
