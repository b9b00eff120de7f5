#pragma once
// A map that iterates in a fixed hash-bucket order, where that order decides what the
// program does (which keyword wins a shared position, which field comes first): 17 buckets
// walked in turn, and inside a bucket the most recently inserted key first. Overwriting a key
// keeps its place; removing one keeps the others' order. Lookups walk one bucket.
//
// Bucket of a byte-string key: h = h * 33 + byte over its bytes (unsigned, 0-255), from
// h = 0, in 32 bits, then h mod 17. Bucket of an integer key: its 32-bit pattern shifted
// right by 4, mod 17.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BucketOrder {

inline constexpr std::size_t kBuckets = 17;

constexpr std::uint32_t hash(std::string_view key)
{
    std::uint32_t h = 0;
    for (const char c : key)
        h = h * 33u + static_cast<unsigned char>(c);
    return h;
}

template <std::integral K>
constexpr std::uint32_t hash(K key)
{
    return static_cast<std::uint32_t>(key) >> 4;
}

}  // namespace BucketOrder

template <typename Key, typename Value>
    requires std::same_as<Key, std::string> || std::integral<Key>
class BucketOrderMap {
public:
    using Entry = std::pair<Key, Value>;
    // What a key is looked up by: a view for byte-string keys.
    using KeyArg = std::conditional_t<std::same_as<Key, std::string>, std::string_view, Key>;

    // Walks the entries in the map's order (read-only: a key must not change under its bucket).
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return (*m_buckets)[m_bucket][m_slot - 1]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++()
        {
            --m_slot;
            settle();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_bucket == o.m_bucket && m_slot == o.m_slot; }

    private:
        friend class BucketOrderMap;
        using Buckets = std::array<std::vector<Entry>, BucketOrder::kBuckets>;
        const_iterator(const Buckets* b, std::size_t bucket) : m_buckets(b), m_bucket(bucket)
        {
            if (m_bucket < BucketOrder::kBuckets)
                m_slot = (*m_buckets)[m_bucket].size();
            settle();
        }
        // Newest entries sit at a bucket's back: m_slot counts down from its size, and an
        // exhausted bucket moves on to the next one.
        void settle()
        {
            while (m_slot == 0 && m_bucket < BucketOrder::kBuckets) {
                if (++m_bucket < BucketOrder::kBuckets)
                    m_slot = (*m_buckets)[m_bucket].size();
            }
        }
        const Buckets* m_buckets = nullptr;
        std::size_t m_bucket = BucketOrder::kBuckets;
        std::size_t m_slot = 0;
    };

    const_iterator begin() const { return const_iterator(&m_buckets, 0); }
    const_iterator end() const { return const_iterator(&m_buckets, BucketOrder::kBuckets); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        for (auto& b : m_buckets)
            b.clear();
        m_size = 0;
    }

    // Sets the key's value; a new key goes in front of its bucket, a known one keeps its place.
    void insert(KeyArg key, Value value)
    {
        if (Value* v = find(key))
            *v = std::move(value);
        else
            add(key, std::move(value));
    }
    // The key's value, made default (in front of its bucket) when the key is new.
    Value& operator[](KeyArg key)
    {
        if (Value* v = find(key))
            return *v;
        return add(key, Value{});
    }

    Value* find(KeyArg key) { return findIn(*this, key); }
    const Value* find(KeyArg key) const { return findIn(*this, key); }
    bool contains(KeyArg key) const { return find(key) != nullptr; }
    // The key's value, or `fallback` when the key is missing.
    Value value(KeyArg key, Value fallback = Value{}) const
    {
        const Value* v = find(key);
        return v ? *v : fallback;
    }

    // True when the key was there.
    bool remove(KeyArg key)
    {
        auto& b = bucketOf(key);
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it->first == key) {
                b.erase(it);
                --m_size;
                return true;
            }
        }
        return false;
    }

private:
    static std::size_t bucketIndex(KeyArg key) { return BucketOrder::hash(key) % BucketOrder::kBuckets; }
    std::vector<Entry>& bucketOf(KeyArg key) { return m_buckets[bucketIndex(key)]; }
    template <typename Self>
    static auto findIn(Self& self, KeyArg key) -> decltype(&self.m_buckets[0][0].second)
    {
        for (auto& e : self.m_buckets[bucketIndex(key)])
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    Value& add(KeyArg key, Value value)
    {
        ++m_size;
        return bucketOf(key).emplace_back(Key(key), std::move(value)).second;
    }

    std::array<std::vector<Entry>, BucketOrder::kBuckets> m_buckets;
    std::size_t m_size = 0;
};
