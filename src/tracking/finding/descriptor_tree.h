#pragma once

#include <functional>
#include <vector>

#include "tracking/finding/features.h"

namespace kestu::tracking {

/// Finds near descriptors among millions. A leaf that grows too large is split by k-means, so the tree needs no
/// training and is never rebuilt.
class DescriptorTree {
public:
    struct Label {
        int Trigger;
        int Feature;
    };

    struct Neighbour {
        Label Of;
        int Distance;
    };

    void Add(const Descriptor& descriptor, Label label);
    /// Takes the trigger's entries out of the leaf that holds `descriptor`.
    void Remove(const Descriptor& descriptor, int trigger);

    /// Most likely the `count` nearest entries whose trigger is set in `allowed`, nearest first.
    std::vector<Neighbour> Nearest(const Descriptor& descriptor, int count, const std::vector<bool>& allowed) const;

private:
    struct Entry {
        Descriptor Looks;
        Label Of;
    };

    struct Node {
        Descriptor Centre;
        std::vector<Node> Children;
        std::vector<Entry> Entries;
    };

    static Node& LeafFor(Node& from, const Descriptor& descriptor);
    static void Split(Node& leaf);

    Node _root{};
};

}  // namespace kestu::tracking
