/*
 * Keeps descriptors in a tree whose inner nodes hold only children and whose leaves hold the
 * entries. Adding and removing walk down to the one leaf whose centres lie nearest at every level,
 * and a leaf that fills up is turned into a branch in place. Centres stay fixed once made, so the
 * same descriptor keeps leading to the same leaf. A search instead visits nodes in order of
 * distance, across branches, until its budget is spent.
 */
#include "tracking/finding/descriptor_tree.h"

#include <algorithm>
#include <queue>

namespace kestu::tracking {
namespace {

constexpr int kBranches = 12;
constexpr std::size_t kLeafSize = 256;
constexpr int kClusteringRounds = 4;
// A search stops after this many comparisons, which is what trades time against missed neighbours.
constexpr int kComparisons = 1000;

}  // namespace

void DescriptorTree::Add(const Descriptor& descriptor, Label label) {
    Node& leaf = LeafFor(_root, descriptor);
    leaf.Entries.push_back({descriptor, label});
    // A leaf that could not be split at 256 entries is tried again at 512, not on every addition
    // in between.
    if (leaf.Entries.size() % kLeafSize == 0) Split(leaf);
}

void DescriptorTree::Remove(const Descriptor& descriptor, int trigger) {
    std::erase_if(LeafFor(_root, descriptor).Entries, [&](const Entry& entry) { return entry.Of.Trigger == trigger; });
}

DescriptorTree::Node& DescriptorTree::LeafFor(Node& from, const Descriptor& descriptor) {
    Node* node = &from;
    while (!node->Children.empty()) {
        std::array<int, kBranches> distances;
        std::ranges::transform(node->Children, distances.begin(),
                               [&](const Node& child) { return Distance(child.Centre, descriptor); });
        // On a tie the first child wins, so that adding and removing take the same path.
        node = &node->Children[std::ranges::min_element(distances) - distances.begin()];
    }
    return *node;
}

void DescriptorTree::Split(Node& leaf) {
    const int count = static_cast<int>(leaf.Entries.size()), length = static_cast<int>(leaf.Centre.size());
    cv::Mat1f samples, centres;
    // Reads the descriptors where they lie, stepping over each label by using the entry's size as
    // the row stride.
    cv::Mat1b(count, length, leaf.Entries.front().Looks.data(), sizeof(Entry)).convertTo(samples, CV_32F);
    // Fixed first labels, as OpenCV's random ones would make answers depend on what the thread did before.
    std::vector<int> labels(count);
    for (int i = 0; i < count; ++i) labels[i] = i % kBranches;
    cv::kmeans(samples, kBranches, labels, {cv::TermCriteria::COUNT, kClusteringRounds, 0}, 1,
               cv::KMEANS_USE_INITIAL_LABELS, centres);

    Node branch{.Centre = leaf.Centre, .Children = std::vector<Node>(kBranches)};
    for (int i = 0; i < kBranches; ++i) {
        std::transform(centres[i], centres[i] + length, branch.Children[i].Centre.begin(),
                       [](float value) { return cv::saturate_cast<uchar>(value); });
    }
    // Sorted by the rounded centres rather than by the k-means labels, as later walks see only
    // those centres.
    for (const Entry& entry : leaf.Entries) LeafFor(branch, entry.Looks).Entries.push_back(entry);
    // Copies of one descriptor cannot be parted, and stay a large leaf.
    const auto tookAll = [&](const Node& child) { return child.Entries.size() == leaf.Entries.size(); };
    if (std::ranges::none_of(branch.Children, tookAll)) leaf = std::move(branch);
}

std::vector<DescriptorTree::Neighbour> DescriptorTree::Nearest(const Descriptor& descriptor, int count,
                                                               const std::vector<bool>& allowed) const {
    using Branch = std::pair<int, const Node*>;
    const auto further = [](const Branch& a, const Branch& b) { return a.first > b.first; };
    std::priority_queue<Branch, std::vector<Branch>, decltype(further)> open;
    open.emplace(0, &_root);

    std::vector<Neighbour> nearest;
    // The budget is checked between nodes, so a leaf begun at 990 comparisons with 200 allowed
    // entries is finished, at 1190.
    for (int comparisons = 0; comparisons < kComparisons && !open.empty();) {
        const Node& node = *open.top().second;
        open.pop();
        for (const Node& child : node.Children) open.emplace(Distance(child.Centre, descriptor), &child);
        comparisons += static_cast<int>(node.Children.size());
        for (const Entry& entry : node.Entries) {
            // Entries that are not allowed cost nothing from the budget. The list must reach every
            // trigger number in the tree.
            if (!allowed[entry.Of.Trigger]) continue;
            ++comparisons;
            const int distance = Distance(entry.Looks, descriptor);
            if (std::ssize(nearest) == count) {
                // Needs a count of at least 1, as the list would otherwise be empty here.
                if (distance >= nearest.back().Distance) continue;
                nearest.pop_back();
            }
            nearest.insert(std::ranges::upper_bound(nearest, distance, {}, &Neighbour::Distance), {entry.Of, distance});
        }
    }
    return nearest;
}

}  // namespace kestu::tracking
