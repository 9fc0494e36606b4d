#pragma once
// Answers about an object's dynamic type, worked out once per type: a cast across to an
// interface walks the type's whole hierarchy, and the walks that ask it meet every behaviour.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace host {

template <class Answer>
class TypeMemo {
public:
    /// Room for `types` answers, so that a type first met in play takes nothing from the heap.
    explicit TypeMemo(std::size_t types) { _answers.reserve(types); }

    /// The answer kept for `type`, or `work()`'s, kept for the next time.
    template <class Work>
    Answer Get(const std::type_info& type, Work&& work) {
        auto it = std::lower_bound(_answers.begin(), _answers.end(), &type,
                                   [](const Entry& entry, const std::type_info* t) {
                                       return std::less<const std::type_info*>()(entry.first, t);
                                   });
        if (it != _answers.end() && it->first == &type) return it->second;
        Answer answer = work();
        _answers.insert(it, {&type, answer});
        return answer;
    }

private:
    using Entry = std::pair<const std::type_info*, Answer>;
    std::vector<Entry> _answers;  // in address order
};

}  // namespace host
