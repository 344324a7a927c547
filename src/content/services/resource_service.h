#pragma once

#include "content/repositories/repositories.h"
#include "content/services/services.h"

namespace kestu::content {

/// Fails if the repository gives no list.
template <class T>
Task<List<T>> RequireList(Task<SharedList<T>> request) {
    const SharedList<T> list = co_await request;
    if (!list) throw std::invalid_argument("The server sent no list.");
    co_return *list;
}

/// The operations that every service only hands to its repository.
template <class Interface, class Repository>
class ResourceService : public Object, public Interface {
public:
    using T = Repository::Record;

    explicit ResourceService(std::unique_ptr<Repository> repository) : _repository(std::move(repository)) {}

    Task<std::shared_ptr<T>> GetById(std::string id) override { return _repository->GetById(std::move(id)); }
    using Interface::GetAll;
    Task<List<T>> GetAll(const web::PaginationParams& query) override {
        return RequireList(_repository->GetAll(query));
    }
    Task<List<T>> GetMultiple(std::vector<std::string> ids) override {
        return RequireList(_repository->GetMultiple(std::move(ids)));
    }
    Task<std::shared_ptr<T>> Update(std::shared_ptr<T> entity) override {
        return _repository->Update(std::move(entity), {});
    }
    Task<bool> Remove(std::shared_ptr<T> entity) override { return _repository->Remove(std::move(entity)); }

protected:
    const std::unique_ptr<Repository> _repository;
};

/// One that keeps the signed-in user's list.
template <class Interface, class Repository>
class CachingService : public ResourceService<Interface, Repository> {
    using Base = ResourceService<Interface, Repository>;

public:
    using Base::Base;
    using Base::GetAll;
    using typename Base::T;

    Task<SharedList<T>> GetAll(bool useCache) override {
        if (useCache && _cache) co_return _cache;
        const int user = _user;
        const auto fetched = std::make_shared<List<T>>(co_await RequireList(this->_repository->GetAll()));
        if (user == _user) _cache = fetched;
        co_return fetched;
    }

    void ClearCache() override {
        _cache = nullptr;
        ++_user;
    }

protected:
    /// Awaits the request, and unless it came to nothing lets `edit` bring a loaded cache in line with its answer.
    template <class Answer>
    Task<Answer> KeepCacheInStep(Task<Answer> request, auto edit) {
        const int user = _user;
        const Answer answer = co_await request;
        if (answer && _cache && user == _user) edit(*_cache, answer);
        co_return answer;
    }

    static void PutFirst(List<T>& cache, const std::shared_ptr<T>& entity) { cache.insert(cache.begin(), entity); }

private:
    SharedList<T> _cache;
    /// Counts the clearings, so that a late answer to one user never lands in the next one's cache.
    int _user = 0;
};

}  // namespace kestu::content
