#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::inline engine {

/// A data file is missing or wrong. The message starts with "file:line: " whenever there is a line to blame.
class DataError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A parsed piece of YAML that remembers where it was written.
struct DataNode {
    enum class Form { Null, Scalar, List, Map };

    Form Kind = Form::Null;
    std::string Key;  ///< Of an item in a map.
    std::string Text;
    bool Quoted = false;
    std::vector<DataNode> Items;  ///< In the order written.
    std::shared_ptr<const std::string> File;
    int Line = 0;

    /// The item of a map, or null.
    const DataNode* Find(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// Throws DataError, also for repeated keys, aliases and absurd nesting. `file` is only for the messages.
DataNode ParseYaml(const std::string& text, std::string file);

}  // namespace kestu::inline engine
