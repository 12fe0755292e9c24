/*
 * Keeps the registered colliders in creation order with their world shapes cached beside them, and
 * answers casts, overlaps and contact steps from that cache. Cast, Overlap and Step call Sync
 * first, which drops departed colliders and refreshes stale entries; bounding circles then thin
 * out the colliders before the exact Shape2D tests. The static queries go through Cast or Overlap
 * on the current engine's world. Step compares the overlapping pairs with those of the step before
 * to tell Enter from Stay, then hands them to Deliver. The parallel arrays share one index, which
 * holds only from a Sync to the next registry change.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

namespace {

Physics2D& World() { return Engine::Get().physics(); }

// Compares bits, not values: 0 and -0 differ, which costs a needless refresh, and a NaN with the
// same bits counts as unchanged.
bool SameMatrix(const Matrix2D& a, const Matrix2D& b) { return std::memcmp(&a, &b, sizeof(Matrix2D)) == 0; }

}  // namespace

// Looks at the component's own state first, then climbs from its object to the root, since a
// pending destroy on an ancestor takes the whole branch along. An inactive object is not tested
// for here.
bool Physics2D::Departed(const Component& c) {
  if (!c.IsAlive() || c.destroyRequested_ || !c.enabled_) return true;
  // A Destroy still waiting for the end of the frame already takes the object out of the world.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().destroyRequested()) return true;
  return false;
}

Physics2D::Physics2D() = default;

// Clears the back pointers of everything still listed, so colliders and bodies that outlive the
// world do not call into it from their destructors.
Physics2D::~Physics2D() {
  DropLeavers();
  for (Collider2D* c : colliders_) c->world_ = nullptr;
  for (Rigidbody2D* b : bodies_) b->world_ = nullptr;
}

// ---- registry ----

void Physics2D::Register(Collider2D& collider) {
  if (collider.world_ == this) return;
  if (collider.world_) collider.world_->Unregister(collider);
  if (collider.leftWorld_ == this) {
    // Back before it was dropped: its entry is still in place.
    collider.leftWorld_ = nullptr;
    // leavers_ must equal the number of entries whose leftWorld_ is this world: colliderCount()
    // subtracts it and DropLeavers() does nothing when it is 0.
    --leavers_;
    collider.world_ = this;
    structureStale_ = true;
    return;
  }
  // leftWorld_ can name only one world, so the old one has to drop its entry before this collider
  // can leave another.
  if (collider.leftWorld_) collider.leftWorld_->DropLeavers();
  // A collider enabled late still goes to its place by sequence: with 1, 4 and 7 listed, 5 lands
  // between 4 and 7. Hit ties and pair order rely on this.
  auto at = std::upper_bound(colliders_.begin(), colliders_.end(), collider.sequence(),
                             [](uint64_t seq, const Collider2D* c) { return seq < c->sequence(); });
  colliders_.insert(at, &collider);
  collider.world_ = this;
  structureStale_ = true;
}

void Physics2D::Unregister(Collider2D& collider) {
  if (collider.world_ != this) return;
  collider.world_ = nullptr;
  // The entry stays in colliders_ for now; this mark lets DropLeavers find it, or Register revive
  // it in place.
  collider.leftWorld_ = this;
  ++leavers_;
  // Leaving the world ends its contacts: coming back is a new Enter.
  const uint64_t seq = collider.sequence();
  // Erasing keeps the remaining pairs sorted, as the binary search in Step requires.
  std::erase_if(contacts_, [seq](const auto& pair) { return pair.first == seq || pair.second == seq; });
  structureStale_ = true;
}

void Physics2D::DropLeavers() {
  if (leavers_ == 0) return;
  // Shifts the indices of colliders_ away from the cached arrays. Unregister has already set
  // structureStale_, so the next Sync rebuilds them.
  std::erase_if(colliders_, [this](Collider2D* c) {
    if (c->leftWorld_ != this) return false;
    c->leftWorld_ = nullptr;
    return true;
  });
  leavers_ = 0;
}

void Physics2D::Register(Rigidbody2D& body) {
  if (body.world_ == this) return;
  if (body.world_) body.world_->Unregister(body);
  bodies_.push_back(&body);
  body.world_ = this;
}

void Physics2D::Unregister(Rigidbody2D& body) {
  if (body.world_ != this) return;
  // Bodies can go at once: no cached array runs parallel to bodies_, and its order does not matter
  // to Step.
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  body.world_ = nullptr;
}

// ---- shape cache ----

void Physics2D::Refresh(size_t i) {
  Collider2D& c = *colliders_[i];
  // The matrix is stored together with the shape computed under it, so a later difference in Sync
  // means the shape is out of date.
  watched_[i].matrix = c.transform().LocalToWorld();
  shapes_[i] = c.worldShape();
  boundX_[i] = shapes_[i].center.x;
  boundY_[i] = shapes_[i].center.y;
  // The radius bounds boxes as well as circles, so for a box it must reach the corners, or the
  // cheap rejects would lose real hits.
  boundR_[i] = shapes_[i].radius;
}

void Physics2D::Sync() {
  // Must run before the size is taken, so that every remaining entry is a registered collider.
  DropLeavers();
  const size_t n = colliders_.size();
  // Read before the flag is set on the next line, so the first query of a batch still checks the
  // transforms and only later ones skip it.
  const bool trustTransforms = batchDepth_ > 0 && batchSynced_;
  if (batchDepth_ > 0) batchSynced_ = true;
  if (structureStale_) {
    // The scratch arrays of Cast are sized here too, which lets Cast write up to n entries without
    // checking capacity.
    watched_.resize(n);
    boundX_.resize(n);
    boundY_.resize(n);
    boundR_.resize(n);
    earliest_.resize(n);
    keep_.resize(n);
    candidates_.resize(n);
    shapes_.resize(n);
    objects_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      watched_[i].transform = &colliders_[i]->transform();
      objects_[i] = &colliders_[i]->gameObject();
      Refresh(i);
    }
    // Refreshing every entry also covers changed shape parameters, so both flags are settled.
    structureStale_ = shapesStale_ = false;
    return;
  }
  if (shapesStale_) {
    for (size_t i = 0; i < n; ++i) Refresh(i);
    shapesStale_ = false;
    return;
  }
  if (trustTransforms) return;
  for (size_t i = 0; i < n; ++i)
    if (!SameMatrix(watched_[i].transform->LocalToWorld(), watched_[i].matrix)) Refresh(i);
}

Physics2D::QueryBatch::QueryBatch() : world_(World()) { ++world_.batchDepth_; }

Physics2D::QueryBatch::~QueryBatch() {
  // Batches may nest: only the last one to end clears the flag, so an inner batch reuses the check
  // made in the outer one.
  if (--world_.batchDepth_ == 0) world_.batchSynced_ = false;
}

bool Physics2D::Selectable(size_t i, uint32_t layerMask) const {
  int layer = objects_[i]->layer();
  // The range test comes first because shifting a 32-bit mask by a negative count or by 32 and
  // more is undefined. Layer 3 passes when bit 3 is set, as in mask 8.
  if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) return false;
  // Left for last because it climbs the parent chain.
  return !Departed(*colliders_[i]);
}

// ---- queries ----

void Physics2D::Cast(Vector2 origin, float radius, Vector2 direction, float distance, uint32_t layerMask,
                     bool nearestOnly, std::vector<RaycastHit2D>& out) {
  out.clear();
  Sync();
  const Vector2 dir = direction.Normalized();
  float reachLimit = distance >= 0 ? distance : 0;  // NaN becomes 0 too
  // Without a direction the caster cannot travel, so only contacts at distance 0 remain possible.
  if (dir == Vector2{}) reachLimit = 0;
  const float castRadius = radius > 0 ? radius : 0;
  const bool finite = std::isfinite(reachLimit) && reachLimit > 0;

  // Cheap reject: each bounding circle against the capsule the caster sweeps, with the least
  // distance at which it could be touched. Branch free, so it vectorizes.
  const size_t n = colliders_.size();
  const float* xs = boundX_.data();
  const float* ys = boundY_.data();
  const float* rs = boundR_.data();
  float* earliest = earliest_.data();
  int32_t* keep = keep_.data();
  for (size_t i = 0; i < n; ++i) {
    // Finds the point of the path nearest the circle's centre and compares the remaining gap with
    // both radii. From (0, 0) along (1, 0) with cast radius 0.5, a circle of radius 1 at (5, 1)
    // gives along 5, gap squared 1 against 2.25, so it is kept with earliest 5 - 1.5 = 3.5. At (5,
    // 2) the gap squared is 4 and it is dropped.
    float vx = xs[i] - origin.x, vy = ys[i] - origin.y;
    float projected = vx * dir.x + vy * dir.y;
    float along = std::min(std::max(projected, 0.0f), reachLimit);
    float wx = vx - dir.x * along, wy = vy - dir.y * along;
    float limit = rs[i] + castRadius;
    earliest[i] = projected - limit;
    keep[i] = wx * wx + wy * wy <= limit * limit ? 1 : 0;
  }
  Candidate* candidates = candidates_.data();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    // Writes every time but advances only for kept entries, so a rejected one is overwritten:
    // flags 1, 0, 1 leave indices 0 and 2. kept never exceeds i, so the write stays in range.
    candidates[kept] = {earliest[i], static_cast<uint32_t>(i)};
    kept += static_cast<size_t>(keep[i]);
  }
  const Candidate* const first = candidates;
  const Candidate* const last = candidates + kept;

  auto makeHit = [&](size_t i, const SweepContact& contact) {
    RaycastHit2D hit;
    hit.collider = colliders_[i];
    hit.point = contact.point;
    hit.normal = contact.normal;
    hit.distance = contact.distance;
    hit.fraction = finite ? contact.distance / reachLimit : 0.0f;
    hit.centroid = origin + dir * contact.distance;
    return hit;
  };

  if (nearestOnly) {
    // Nearest possible first, so the search stops as soon as nothing left can beat the best.
    std::sort(candidates, candidates + kept,
              [](const Candidate& a, const Candidate& b) { return a.earliest < b.earliest; });
    RaycastHit2D best;
    size_t bestIndex = 0;
    for (const Candidate& c : std::span(first, last)) {
      // Strictly greater, because a candidate that could still tie must be tested: it wins if it
      // was created earlier.
      if (best && c.earliest > best.distance) break;
      SweepContact contact;
      if (!Shape2D::Sweep(shapes_[c.index], origin, castRadius, dir, reachLimit, contact)) continue;
      // Candidates come here by earliest distance, not by creation, so a tie has to be settled by
      // index.
      bool better = !best || contact.distance < best.distance ||
                    (contact.distance == best.distance && c.index < bestIndex);
      // A collider that is filtered out must not become best, or it would hide the valid ones
      // behind it.
      if (!better || !Selectable(c.index, layerMask)) continue;
      best = makeHit(c.index, contact);
      bestIndex = c.index;
    }
    if (best) out.push_back(best);
    return;
  }

  for (const Candidate& c : std::span(first, last)) {
    SweepContact contact;
    if (Shape2D::Sweep(shapes_[c.index], origin, castRadius, dir, reachLimit, contact) &&
        Selectable(c.index, layerMask))
      out.push_back(makeHit(c.index, contact));
  }
  // Candidates are in creation order and the sort is stable: equal distances keep that order.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

void Physics2D::Overlap(Vector2 center, float radius, bool pointOnly, uint32_t layerMask, bool firstOnly,
                        std::vector<Collider2D*>& out) {
  out.clear();
  Sync();
  const float r = radius > 0 ? radius : 0;
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    float dx = boundX_[i] - center.x, dy = boundY_[i] - center.y;
    float limit = boundR_[i] + r;
    // Circles that just touch pass, since a point on a collider's edge counts as contained.
    if (dx * dx + dy * dy > limit * limit) continue;
    if (!Selectable(i, layerMask)) continue;
    // A point counts on the edge while a disc needs real overlap, so a disc of radius 0 is not the
    // same query as a point.
    bool inside = pointOnly ? Shape2D::Contains(shapes_[i], center) : Shape2D::OverlapsCircle(shapes_[i], center, r);
    if (!inside) continue;
    out.push_back(colliders_[i]);
    // The scan follows creation order, so the first match is the earliest created.
    if (firstOnly) return;
  }
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  // Radius 0 turns the swept circle into a ray, and the nearest-only flag leaves at most one hit
  // in the list.
  World().Cast(origin, 0, direction, distance, layerMask, true, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  World().Cast(origin, 0, direction, distance, layerMask, false, hits);
  return hits;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results, float distance,
                               uint32_t layerMask) {
  World().Cast(origin, 0, direction, distance, layerMask, false, results);
  return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  World().Cast(origin, radius, direction, distance, layerMask, true, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  World().Cast(origin, radius, direction, distance, layerMask, false, hits);
  return hits;
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                  float distance, uint32_t layerMask) {
  World().Cast(origin, radius, direction, distance, layerMask, false, results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  World().Overlap(point, 0, true, layerMask, true, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  World().Overlap(point, 0, true, layerMask, false, found);
  return found;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  World().Overlap(center, radius, false, layerMask, true, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> found;
  World().Overlap(center, radius, false, layerMask, false, found);
  return found;
}

// ---- contacts ----

void Physics2D::Step() {
  if (bodies_.empty()) {
    // Without bodies nothing is in contact, so a pair that meets after a body returns gets Enter
    // again.
    contacts_.clear();
    return;
  }
  Sync();
  const size_t n = colliders_.size();

  std::vector<const GameObject*> bodyObjects;
  bodyObjects.reserve(bodies_.size());
  for (Rigidbody2D* b : bodies_)
    if (!Departed(*b)) bodyObjects.push_back(&b->gameObject());
  // Sorted by address only for the lookup below; delivery order does not depend on it.
  std::sort(bodyObjects.begin(), bodyObjects.end());
  std::vector<char> isBody(n, 0);
  for (size_t i = 0; i < n; ++i)
    isBody[i] = std::binary_search(bodyObjects.begin(), bodyObjects.end(), objects_[i]) ? 1 : 0;

  // Indices follow creation order, so pairs sorted by index are sorted by sequence.
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0; i < n; ++i) {
    if (!isBody[i] || !Selectable(i, Layers::All)) continue;
    for (size_t j = 0; j < n; ++j) {
      // Two bodies would meet twice, once from each side, so only the turn with j > i counts. With
      // bodies 2 and 5, (5, 2) is skipped; if only 5 is a body, it is kept and stored as (2, 5).
      if (j == i || objects_[j] == objects_[i] || (isBody[j] && j < i)) continue;
      float dx = boundX_[j] - boundX_[i], dy = boundY_[j] - boundY_[i];
      float limit = boundR_[i] + boundR_[j];
      if (dx * dx + dy * dy >= limit * limit) continue;
      if (!Shape2D::Overlaps(shapes_[i], shapes_[j]) || !Selectable(j, Layers::All)) continue;
      pairs.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  // Sets the delivery order and also keeps the keys sorted for the next step's search in
  // contacts_.
  std::sort(pairs.begin(), pairs.end());

  struct Delivery {
    Ref<Collider2D> first, second;
    bool enter;
  };
  std::vector<Delivery> deliveries;
  std::vector<std::pair<uint64_t, uint64_t>> now;
  deliveries.reserve(pairs.size());
  now.reserve(pairs.size());
  for (auto [i, j] : pairs) {
    // Sequences rather than indices, because indices shift as colliders come and go between steps.
    std::pair<uint64_t, uint64_t> key{colliders_[i]->sequence(), colliders_[j]->sequence()};
    bool enter = !std::binary_search(contacts_.begin(), contacts_.end(), key);
    now.push_back(key);
    deliveries.push_back({Ref<Collider2D>(colliders_[i]), Ref<Collider2D>(colliders_[j]), enter});
  }
  // Replaced before the callbacks run, so a collider that leaves during one is erased from the new
  // list and its return counts as an Enter.
  contacts_ = std::move(now);

  // Callbacks may change the world; only Refs are held from here on.
  for (const Delivery& d : deliveries) {
    if (Collider2D* a = d.first.Get(); a && d.second.Get()) Deliver(*a, *d.second.Get(), d.enter);
    // Both ends are looked up anew, since the first delivery may have destroyed either.
    if (Collider2D* b = d.second.Get(); b && d.first.Get()) Deliver(*b, *d.first.Get(), d.enter);
  }
}

void Physics2D::Deliver(Collider2D& self, Collider2D& other, bool enter) {
  Ref<Collider2D> selfRef(&self), otherRef(&other);
  // Asked before each callback, because one component's handler can end the contact for the
  // components after it.
  auto stillTouching = [&] {
    Collider2D* a = selfRef.Get();
    Collider2D* b = otherRef.Get();
    return a && b && a->world_ == this && b->world_ == this && !Departed(*a) && !Departed(*b);
  };
  GameObject& go = self.gameObject();
  // The size is read again each round, as a callback may change the component list.
  for (size_t k = 0; k < go.components().size(); ++k) {
    if (!stillTouching()) return;
    Component& c = *go.components()[k];
    if (!c.IsAlive() || c.destroyRequested_ || !c.enabled_ || !c.onEnableCalled_) continue;
    if (enter)
      c.OnTriggerEnter2D(other);
    else
      c.OnTriggerStay2D(other);
  }
}

}  // namespace Quorrel::Platform
