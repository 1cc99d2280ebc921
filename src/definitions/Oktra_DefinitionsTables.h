#pragma once
// Lookups in the id-keyed tables of this layer where a missing key is a broken registry, not
// a user's error: they throw std::out_of_range with the text "invalid map<K, T> key".

#include <map>
#include <stdexcept>

namespace Oktra {

inline constexpr const char* invalidMapKeyText = "invalid map<K, T> key";

template <class Map>
const typename Map::mapped_type& tableAt(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    if (found == map.end()) throw std::out_of_range(invalidMapKeyText);
    return found->second;
}

}  // namespace Oktra
