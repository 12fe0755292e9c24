#pragma once
// Physics2D: the world of trigger colliders, its queries and its contacts.
//
// Queries are static and ask the current Engine's world. Directions need not be unit length;
// a zero direction finds only what the caster already overlaps. Casts report every collider the
// caster starts inside first, at distance 0 with the centroid at the origin. Hits at equal
// distances, and every "first" collider, follow collider creation order.
//
// Contacts: after each fixed step's FixedUpdate, every overlapping pair of colliders (in the
// world, on different objects, at least one object carrying an enabled Rigidbody2D) gets
// OnTriggerEnter2D on its first step of overlap and OnTriggerStay2D on each later step. Both
// objects hear it, every enabled component, with the other object's collider as argument; pairs
// go in creation order of their earlier collider, then of the later one. A pair that stops
// overlapping, or one of whose colliders leaves the world, is forgotten: meeting again is a new
// Enter. Callbacks may destroy or
// deactivate anything: each delivery first checks that both colliders are still in the world.
//
// World shapes are cached; each query compares every collider's world matrix with the cached
// one and recomputes only those that moved, so queries always see current transforms. A burst
// of queries with nothing moving in between (an aim prediction's fan of casts) can hold a
// QueryBatch to make that check once.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Shape2D.h"

namespace Quorrel::Platform {

class Collider2D;
class Rigidbody2D;
class Transform;

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // Once per fixed step, after FixedUpdate: finds overlapping pairs and delivers contacts.
  void Step();

  // Nearest hit of the ray; an empty hit when nothing is in the way.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              uint32_t layerMask = Layers::All);
  // Every hit, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              uint32_t layerMask = Layers::All);
  // RaycastAll into a caller's vector (cleared first), for per-frame use without allocation.
  static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                             float distance = kInfinity, uint32_t layerMask = Layers::All);

  // A circle of `radius` swept from origin: the nearest hit, then every hit nearest first.
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = kInfinity,
                                 uint32_t layerMask = Layers::All);
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = kInfinity, uint32_t layerMask = Layers::All);
  static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::vector<RaycastHit2D>& results,
                                float distance = kInfinity, uint32_t layerMask = Layers::All);

  // Colliders containing the point (edges count) or overlapping the disc: the first by creation
  // order, or all of them in that order.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = Layers::All);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = Layers::All);
  static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = Layers::All);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask = Layers::All);

  // While one lives, queries trust that no collider moves between them: only the first checks
  // the transforms. Colliders entering or leaving the world, and shape changes, are still seen.
  class QueryBatch {
   public:
    QueryBatch();
    ~QueryBatch();
    QueryBatch(const QueryBatch&) = delete;
    QueryBatch& operator=(const QueryBatch&) = delete;

   private:
    Physics2D& world_;
  };

  // Colliders in the world now (enabled, on active objects).
  size_t colliderCount() const { return colliders_.size() - leavers_; }
  // Handed to each collider at construction: its place in creation order.
  uint64_t NextSequence() { return ++lastSequence_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  // Written by Sync(): one entry per collider in colliders_, same index.
  struct Watched {
    const Transform* transform;
    Matrix2D matrix;  // the world matrix the shape was computed from
  };
  struct Candidate {
    float earliest;  // no contact can come before this distance along the cast
    uint32_t index;
  };

  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void MarkShapesStale() { shapesStale_ = true; }
  // Takes the colliders that left since the last query out of colliders_, in one pass.
  void DropLeavers();

  static bool Departed(const Component& c);
  void Sync();
  void Refresh(size_t i);
  bool Selectable(size_t i, uint32_t layerMask) const;
  void Cast(Vector2 origin, float radius, Vector2 direction, float distance, uint32_t layerMask, bool nearestOnly,
            std::vector<RaycastHit2D>& out);
  void Overlap(Vector2 center, float radius, bool pointOnly, uint32_t layerMask, bool firstOnly,
               std::vector<Collider2D*>& out);
  void Deliver(Collider2D& self, Collider2D& other, bool enter);

  // In the world, in creation order, and those that left since the last query (leftWorld_ set):
  // a shot sends a hundred bubbles back to their pools at once, and each erase would move the
  // whole list.
  std::vector<Collider2D*> colliders_;
  size_t leavers_ = 0;
  std::vector<Rigidbody2D*> bodies_;    // enabled, on active objects
  std::vector<Watched> watched_;
  // Bounding circles, one array per coordinate so the scan every query makes vectorizes.
  std::vector<float> boundX_, boundY_, boundR_;
  std::vector<WorldShape> shapes_;
  std::vector<GameObject*> objects_;
  // Scratch of Cast.
  std::vector<float> earliest_;
  std::vector<int32_t> keep_;
  std::vector<Candidate> candidates_;
  // Pairs overlapping at the last step, by collider sequence (earlier, later), sorted.
  std::vector<std::pair<uint64_t, uint64_t>> contacts_;
  uint64_t lastSequence_ = 0;
  bool structureStale_ = false;  // colliders came or went: rebuild every cache entry
  bool shapesStale_ = false;     // a shape parameter changed: recompute every shape
  int batchDepth_ = 0;           // QueryBatch objects alive
  bool batchSynced_ = false;     // the transforms were checked inside the current batch
};

}  // namespace Quorrel::Platform
