#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"

namespace platform {
namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

void Unregister(Collider* collider) { std::erase(Registry(), collider); }

bool UnitDirection(const Ray& ray, glm::vec3& direction) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    direction = ray.direction / length;
    return true;
}

struct TriangleHit {
    float distance = std::numeric_limits<float>::infinity();
    float b1 = 0, b2 = 0;  // barycentric weights of the triangle's second and third vertex
    int first = -1;        // index into Mesh::triangles of the triangle's first vertex
};

// Möller–Trumbore, from either side. `direction` is unit, so the distance is in world units.
bool IntersectTriangle(glm::vec3 origin, glm::vec3 direction, glm::vec3 a, glm::vec3 b, glm::vec3 c, TriangleHit& out) {
    const glm::vec3 e1 = b - a, e2 = c - a;
    const glm::vec3 p = glm::cross(direction, e2);
    const float det = glm::dot(e1, p);
    // Relative test: triangles range from fractions of a unit to thousands of reference pixels.
    // It also rejects collapsed triangles, where both sides are zero.
    if (det * det <= 1e-12f * glm::dot(e1, e1) * glm::dot(e2, e2)) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    float u = glm::dot(s, p) * inv;
    const glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(direction, q) * inv;
    // A little slack so that a ray along the edge two triangles share cannot slip between
    // them through rounding; the weights are clamped back onto the triangle afterwards.
    constexpr float kSlack = 1e-5f;
    if (u < -kSlack || v < -kSlack || u + v > 1.0f + kSlack) return false;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) return false;
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f - u);
    out.distance = t;
    out.b1 = u;
    out.b2 = v;
    return true;
}

glm::vec2 InterpolateUv(const Mesh& mesh, const TriangleHit& t) {
    if (mesh.uv.size() != mesh.vertices.size()) return glm::vec2(0.0f);
    const glm::vec2 a = mesh.uv[mesh.triangles[t.first]];
    const glm::vec2 b = mesh.uv[mesh.triangles[t.first + 1]];
    const glm::vec2 c = mesh.uv[mesh.triangles[t.first + 2]];
    return a * (1.0f - t.b1 - t.b2) + b * t.b1 + c * t.b2;
}

bool Invertible(const glm::mat4& m) {
    const float det = glm::determinant(m);
    return det != 0.0f && std::isfinite(det);
}

}  // namespace

Collider::~Collider() { Unregister(this); }

void Collider::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Collider::OnDisable() { Unregister(this); }

const std::vector<Collider*>& Collider::enabledColliders() { return Registry(); }

void MeshCollider::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    if (mesh_ && !mesh_->IsValid())
        Log::Warning("MeshCollider: the mesh given to '" + gameObject().path() +
                     "' has indices past its vertices or uvs that do not match them; bad triangles are skipped");
}

bool MeshCollider::Raycast(const Ray& ray, RaycastHit& hit) {
    glm::vec3 direction;
    if (!mesh_ || !UnitDirection(ray, direction)) return false;
    const Mesh& mesh = *mesh_;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const int vertexCount = static_cast<int>(mesh.vertices.size());
    auto world = [&](int index) { return glm::vec3(toWorld * glm::vec4(mesh.vertices[index], 1.0f)); };
    TriangleHit nearest;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= vertexCount) continue;
        TriangleHit candidate;
        if (IntersectTriangle(ray.origin, direction, world(a), world(b), world(c), candidate) &&
            candidate.distance < nearest.distance) {
            nearest = candidate;
            nearest.first = static_cast<int>(i);
        }
    }
    if (nearest.first < 0) return false;
    hit.collider = this;
    hit.distance = nearest.distance;
    hit.point = ray.origin + direction * nearest.distance;
    hit.textureCoord = InterpolateUv(mesh, nearest);
    return true;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit) {
    glm::vec3 direction;
    if (!UnitDirection(ray, direction)) return false;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (!Invertible(toWorld)) return false;  // a box scaled flat to nothing has no inside
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The local direction is the unit world direction carried over, so the ray parameter
    // found in local space is still the world distance.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 step = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 low = center - half, high = center + half;
    // Slabs: intersect the stretches of the ray that lie between each pair of faces.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (step[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / step[axis];
        float t2 = (high[axis] - origin[axis]) / step[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (enter < 0.0f) return false;  // the box is behind the origin, or the origin is inside it
    hit.collider = this;
    hit.distance = enter;
    hit.point = ray.origin + direction * enter;
    hit.textureCoord = glm::vec2(0.0f);
    return true;
}

}  // namespace platform
