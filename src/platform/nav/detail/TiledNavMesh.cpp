/*
 * Builds a walkable mesh from triangles in square tiles and answers nearest-point, path and
 * straight-line queries on it. Build sizes the grid, voxelises the triangles tile by tile into
 * height layers, stores those in a Detour tile cache and has the cache produce the polygons. The
 * layers stay in the cache afterwards, so SyncObstacles can cut or lift cylindrical holes and have
 * the touched tiles rebuilt without the source triangles. An area number travels through the
 * layers as area + 1 and becomes a flag bit, which the queries match against their area mask.
 */
#include "platform/nav/detail/TiledNavMesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::detail {

namespace {

// Bounds the overlapping floors kept per tile, and scales the tile limits in Init; both uses must
// agree or the cache could run out of tiles.
constexpr int MAX_LAYERS_PER_TILE = 4;
constexpr int MAX_OBSTACLES = 128;
constexpr int MAX_SEARCH_NODES = 2048;
constexpr int MAX_PATH_POLYS = 256;
constexpr int MAX_CORNERS = 256;
constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f;
constexpr float MAX_EDGE_LENGTH = 12.0f; // metres
// Metres an obstacle may drift between two syncs and still count as standing still.
constexpr float STATIONARY_DISTANCE = 1e-3f;

/// Tile layers are kept as they are: the levels are small and memory is not the limit.
struct StoreCompressor final : dtTileCacheCompressor {
    // The bytes are copied unchanged, so the output never needs more room than the input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressed, int* compressedSize) override {
        if (bufferSize > maxCompressed) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) {
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

/// Layers store area + 1 (0 is "not walkable"); polygons get back the area and its flag bit.
struct AreaFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            const int code = polyAreas[i];
            // The flags have 16 bits, one per area, so codes 1 to 16 are valid. Code 5 becomes
            // area 4 with flag 16. Other codes get no flag, and a polygon without flags passes no
            // filter.
            const bool walkable = code > 0 && code <= 16;
            polyAreas[i] = static_cast<unsigned char>(walkable ? code - 1 : 0);
            polyFlags[i] = static_cast<unsigned short>(walkable ? 1u << (code - 1) : 0u);
        }
    }
};

// Detour accepts a polygon when its flags share a bit with the include flags. A mask of 5 admits
// areas 0 and 2, and a mask of 0 admits nothing; bits above 15 are dropped.
dtQueryFilter FilterFor(std::uint32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

// Gives the smallest power of two not below v, and 1 for v of 1 or less.
int NextPow2(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

// Rounds down, which is exact for the powers of two it receives from NextPow2.
int Log2(int v) {
    int bits = 0;
    while ((1 << (bits + 1)) <= v) {
        ++bits;
    }
    return bits;
}

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

// The cache keeps pointers to Allocator, Compressor and Flags, so this object must stay at one
// address while the cache lives.
struct TiledNavMesh::Parts {
    rcContext Context{false};
    StoreCompressor Compressor;
    dtTileCacheAlloc Allocator;
    AreaFlags Flags;
    dtNavMesh* Mesh = nullptr;
    dtTileCache* Cache = nullptr;
    dtNavMeshQuery* Query = nullptr;
    rcConfig Config{};
    glm::vec3 Min{0.0f}, Max{0.0f};
    int TilesX = 0, TilesZ = 0;

    // The query refers to the mesh, so it goes first. The body runs before the members are
    // destroyed, so the cache's helpers still exist while it is freed. After a failed Init some
    // pointers are still null, which the Detour free functions accept.
    ~Parts() {
        dtFreeNavMeshQuery(Query);
        dtFreeTileCache(Cache);
        dtFreeNavMesh(Mesh);
    }

    bool Init(const TriangleSoup& soup, const NavMeshBuildSettings& s);
    /// Rasterises the triangles around tile (x, z) into its cache layers; false on a build error.
    bool AddTileLayers(const TriangleSoup& soup, const NavMeshBuildSettings& s, int x, int z, int area);
};

bool TiledNavMesh::Parts::Init(const TriangleSoup& soup, const NavMeshBuildSettings& s) {
    Min = soup.Min;
    // The volume is raised by one agent height, so it extends above the highest triangle.
    Max = soup.Max + glm::vec3(0.0f, s.AgentHeight, 0.0f);
    Config.cs = s.VoxelSize;
    Config.ch = s.VoxelHeight;
    Config.walkableSlopeAngle = s.AgentSlope;
    // Height and radius round up and climb rounds down, so voxel rounding never admits a tighter
    // gap or a higher step than asked. With voxels of 0.2, a radius of 0.5 becomes 3 cells and a
    // climb of 0.5 becomes 2.
    Config.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / s.VoxelHeight));
    Config.walkableClimb = static_cast<int>(std::floor(s.AgentClimb / s.VoxelHeight));
    Config.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / s.VoxelSize));
    Config.maxEdgeLen = static_cast<int>(MAX_EDGE_LENGTH / s.VoxelSize);
    Config.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    Config.maxVertsPerPoly = 6;
    Config.tileSize = s.TileSize;
    // Voxels beyond the tile's edge let erosion and the ledge filter see neighbouring geometry, so
    // adjacent tiles agree at their seam. A radius of 3 cells gives a border of 6, and a tile of
    // 48 cells is then rasterised as 60.
    Config.borderSize = Config.walkableRadius + 3;
    Config.width = s.TileSize + Config.borderSize * 2;
    Config.height = s.TileSize + Config.borderSize * 2;
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&Min.x, &Max.x, Config.cs, &gridW, &gridH);
    // Rounds up so a partly filled last tile is still covered: 100 cells with 48 per tile give 3
    // tiles.
    TilesX = (gridW + s.TileSize - 1) / s.TileSize;
    TilesZ = (gridH + s.TileSize - 1) / s.TileSize;

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, &Min.x);
    cacheParams.cs = Config.cs;
    cacheParams.ch = Config.ch;
    cacheParams.width = s.TileSize;
    cacheParams.height = s.TileSize;
    // The cache takes these three in world units, unlike the voxel counts held in Config.
    cacheParams.walkableHeight = s.AgentHeight;
    cacheParams.walkableRadius = s.AgentRadius;
    cacheParams.walkableClimb = s.AgentClimb;
    cacheParams.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    cacheParams.maxTiles = TilesX * TilesZ * MAX_LAYERS_PER_TILE;
    cacheParams.maxObstacles = MAX_OBSTACLES;
    Cache = dtAllocTileCache();
    if (Cache == nullptr || dtStatusFailed(Cache->init(&cacheParams, &Allocator, &Compressor, &Flags))) {
        return false;
    }

    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, leaving the 10 salt
    // bits that Detour requires at least. A 3 by 3 grid asks for 36 tiles, rounded to 64, so 6
    // bits go to tiles and 16 to polygons. The cap of 14 keeps 8 bits, or 256 polygons per tile.
    const int tileBits = std::min(Log2(NextPow2(TilesX * TilesZ * MAX_LAYERS_PER_TILE)), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, &Min.x);
    meshParams.tileWidth = static_cast<float>(s.TileSize) * Config.cs;
    meshParams.tileHeight = static_cast<float>(s.TileSize) * Config.cs;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    Mesh = dtAllocNavMesh();
    if (Mesh == nullptr || dtStatusFailed(Mesh->init(&meshParams))) {
        return false;
    }
    // The query is set up last because it needs an initialised mesh.
    Query = dtAllocNavMeshQuery();
    return Query != nullptr && dtStatusSucceed(Query->init(Mesh, MAX_SEARCH_NODES));
}

bool TiledNavMesh::Parts::AddTileLayers(const TriangleSoup& soup, const NavMeshBuildSettings& s, int x, int z,
                                        int area) {
    rcConfig cfg = Config;
    const float tileWidth = static_cast<float>(s.TileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The bounds include the border on both sides and must match cfg.width. With 48 cells of 0.2
    // and a border of 6, tile 1 spans Min.x + 8.4 to Min.x + 20.4, which is 60 cells.
    cfg.bmin[0] = Min.x + static_cast<float>(x) * tileWidth - border;
    cfg.bmin[1] = Min.y;
    cfg.bmin[2] = Min.z + static_cast<float>(z) * tileWidth - border;
    cfg.bmax[0] = Min.x + static_cast<float>(x + 1) * tileWidth + border;
    cfg.bmax[1] = Max.y;
    cfg.bmax[2] = Min.z + static_cast<float>(z + 1) * tileWidth + border;

    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    // From here on a failure only clears ok and skips the later steps, so control still reaches
    // the three frees at the end.
    bool ok =
        solid != nullptr && compact != nullptr && layers != nullptr &&
        rcCreateHeightfield(&Context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        std::vector<unsigned char> triangleAreas(static_cast<std::size_t>(soup.TriangleCount()), 0);
        // Slope is judged by the triangle's normal, so this relies on the outward winding of the
        // soup: the underside of a box faces down and stays unwalkable. Steep triangles are still
        // rasterised, as obstructions.
        rcMarkWalkableTriangles(&Context, cfg.walkableSlopeAngle, soup.Vertices.data(), soup.VertexCount(),
                                soup.Indices.data(), soup.TriangleCount(), triangleAreas.data());
        ok = rcRasterizeTriangles(&Context, soup.Vertices.data(), soup.VertexCount(), soup.Indices.data(),
                                  triangleAreas.data(), soup.TriangleCount(), *solid, cfg.walkableClimb);
    }
    if (ok) {
        // The order matters: the first filter lets agents step onto low obstacles and would undo
        // ledge marks if it ran after the ledge filter. All three edit the solid spans, so they
        // must precede the compact heightfield built from them.
        rcFilterLowHangingWalkableObstacles(&Context, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&Context, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&Context, cfg.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&Context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
             rcErodeWalkableArea(&Context, cfg.walkableRadius, *compact);
    }
    if (ok) {
        // Recast's own walkable marker lies outside the codes AreaFlags accepts, so it is replaced
        // here. The + 1 keeps area 0 distinct from RC_NULL_AREA, and area must lie in 0 to 15.
        for (int i = 0; i < compact->spanCount; ++i) {
            if (compact->areas[i] != RC_NULL_AREA) {
                compact->areas[i] = static_cast<unsigned char>(area + 1);
            }
        }
        // Splits floors that lie above one another into separate layers and drops the border.
        ok = rcBuildHeightfieldLayers(&Context, *compact, cfg.borderSize, cfg.walkableHeight, *layers);
    }
    // ok is tested first, because layers may be null after a failed allocation. Layers past the
    // limit are left out.
    for (int i = 0; ok && i < std::min(layers->nlayers, MAX_LAYERS_PER_TILE); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        // The cache rejects a layer whose magic or version differs from its own.
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = x;
        // Detour's second tile axis is world z, so the y fields of this header count cells along
        // z.
        header.ty = z;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        ok = dtStatusSucceed(dtBuildTileCacheLayer(&Compressor, &header, layer.heights, layer.areas,
                                                   layer.cons, &data, &dataSize));
        // A successful addTile hands data to the cache, which frees it with the tile. On failure
        // it still belongs to this function.
        if (ok && dtStatusFailed(Cache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            ok = false;
        }
    }
    rcFreeHeightfieldLayerSet(layers);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightField(solid);
    return ok;
}

TiledNavMesh::TiledNavMesh() : _parts(std::make_unique<Parts>()) {}

// Defined here because unique_ptr can delete Parts only where its full definition is known.
TiledNavMesh::~TiledNavMesh() = default;

Result<std::unique_ptr<TiledNavMesh>> TiledNavMesh::Build(const TriangleSoup& soup,
                                                          const NavMeshBuildSettings& settings, int area) {
    // This check must precede Init: the bounds of an empty soup are inverted and give no usable
    // grid.
    if (soup.Empty()) {
        return Result<std::unique_ptr<TiledNavMesh>>::Fail("no colliders on the mesh's layers");
    }
    // The tile layer header keeps sizes in bytes.
    if (settings.TileSize <= 0 || settings.TileSize > 200 || settings.VoxelSize <= 0.0f ||
        settings.VoxelHeight <= 0.0f) {
        return Result<std::unique_ptr<TiledNavMesh>>::Fail("bad build settings");
    }
    // The constructor is private, so make_unique cannot call it. An early return below destroys
    // the partly built mesh along with its Parts.
    std::unique_ptr<TiledNavMesh> mesh(new TiledNavMesh());
    mesh->_settings = settings;
    Parts& parts = *mesh->_parts;
    if (!parts.Init(soup, settings)) {
        return Result<std::unique_ptr<TiledNavMesh>>::Fail("the mesh could not be set up");
    }
    for (int z = 0; z < parts.TilesZ; ++z) {
        for (int x = 0; x < parts.TilesX; ++x) {
            // A tile's layers must be in the cache before the cache can turn them into polygons.
            if (!parts.AddTileLayers(soup, settings, x, z, area) ||
                dtStatusFailed(parts.Cache->buildNavMeshTilesAt(x, z, parts.Mesh))) {
                return Result<std::unique_ptr<TiledNavMesh>>::Fail("tile " + std::to_string(x) + "," +
                                                                   std::to_string(z) + " could not be built");
            }
        }
    }
    // A tile with no walkable ground is not an error in itself, so a scene of nothing but steep
    // slopes gets this far.
    if (mesh->PolygonCount() == 0) {
        return Result<std::unique_ptr<TiledNavMesh>>::Fail("nothing walkable");
    }
    return mesh;
}

int TiledNavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *_parts->Mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a header hold no tile. Carving rebuilds tiles, so the count can change
        // after SyncObstacles.
        if (tile != nullptr && tile->header != nullptr) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

std::optional<NavMeshHit> TiledNavMesh::Sample(glm::vec3 position, float maxDistance,
                                               std::uint32_t areaMask) const {
    const dtQueryFilter filter = FilterFor(areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // The query can succeed and find nothing, leaving ref at 0 and nearest unset, so ref is
    // checked before nearest is read.
    if (maxDistance < 0.0f ||
        dtStatusFailed(_parts->Query->findNearestPoly(&position.x, extents, &filter, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    const float distance = glm::distance(position, ToVec(nearest));
    // The search covers a box, whose corners lie beyond maxDistance. With a limit of 1, a point
    // offset by 0.9 in both x and z is 1.27 away and is rejected.
    if (distance > maxDistance) {
        return std::nullopt;
    }
    return NavMeshHit{ToVec(nearest), distance};
}

NavMeshPathStatus TiledNavMesh::FindPath(glm::vec3 source, glm::vec3 target, std::uint32_t areaMask,
                                         std::vector<glm::vec3>& corners) const {
    // Cleared first, so a failed search does not leave an earlier path behind.
    corners.clear();
    const dtNavMeshQuery& query = *_parts->Query;
    const dtQueryFilter filter = FilterFor(areaMask);
    // The ends must lie on the mesh, give or take an agent's size.
    const float reach = 2.0f * _settings.AgentRadius + _settings.VoxelSize;
    const float extents[3] = {reach, _settings.AgentHeight, reach};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // The statuses are not needed: a failed or empty search leaves the reference at 0, which is
    // tested next.
    query.findNearestPoly(&source.x, extents, &filter, &startRef, start);
    query.findNearestPoly(&target.x, extents, &filter, &endRef, end);
    if (startRef == 0 || endRef == 0) {
        return NavMeshPathStatus::PathInvalid;
    }
    dtPolyRef polys[MAX_PATH_POLYS];
    int polyCount = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, start, end, &filter, polys, &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || polyCount == 0) {
        return NavMeshPathStatus::PathInvalid;
    }
    // A route longer than MAX_PATH_POLYS is cut off without the partial flag, so the last polygon
    // is compared as well.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (partial) {
        // Moves the end to the point of the last reached polygon closest to target, since the
        // corner search needs an end within the polygons found.
        query.closestPointOnPoly(polys[polyCount - 1], &target.x, end, nullptr);
    }
    float straight[MAX_CORNERS * 3];
    int cornerCount = 0;
    // Pulls the route tight through the polygons, leaving points where it bends, plus both ends.
    if (dtStatusFailed(query.findStraightPath(start, end, polys, polyCount, straight, nullptr, nullptr,
                                              &cornerCount, MAX_CORNERS))) {
        return NavMeshPathStatus::PathInvalid;
    }
    for (int i = 0; i < cornerCount; ++i) {
        corners.push_back(ToVec(&straight[i * 3]));
    }
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

std::optional<glm::vec3> TiledNavMesh::Raycast(glm::vec3 source, glm::vec3 target,
                                               std::uint32_t areaMask) const {
    const dtNavMeshQuery& query = *_parts->Query;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float reach = 2.0f * _settings.AgentRadius + _settings.VoxelSize;
    const float extents[3] = {reach, _settings.AgentHeight, reach};
    dtPolyRef startRef = 0;
    float start[3];
    query.findNearestPoly(&source.x, extents, &filter, &startRef, start);
    if (startRef == 0) {
        return std::nullopt;
    }
    float t = 0.0f;
    float normal[3];
    dtPolyRef polys[MAX_PATH_POLYS];
    int polyCount = 0;
    // Detour reports a t far above 1 when the walk reaches the target unhindered, so such a value
    // means no hit.
    if (dtStatusFailed(query.raycast(startRef, start, &target.x, &filter, &t, normal, polys, &polyCount,
                                     MAX_PATH_POLYS)) ||
        t > 1.0f) {
        return std::nullopt;
    }
    const glm::vec3 from = ToVec(start);
    // The hit is interpolated from the snapped start, not from source: t of 0.25 on a walk from x
    // = 0 to x = 8 gives x = 2. Its height follows that line, not the mesh surface.
    return from + (target - from) * t;
}

bool TiledNavMesh::AddHole(const CarveRequest& request, Carved& carved) {
    // The hole is the obstacle's own footprint, not widened by the agent radius: an agent carves
    // itself, and a widened hole would close the narrow ways it walks through. Cells are cut to
    // half a cell past the radius.
    const float radius = std::max(request.Radius - 0.5f * _settings.VoxelSize, _settings.VoxelSize);
    dtObstacleRef ref = 0;
    dtStatus status = _parts->Cache->addObstacle(&request.Base.x, radius, request.Height, &ref);
    // This status means the cache's request queue is full. Flushing works it off, so one more
    // attempt is made; other failures are returned as they are.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        FlushTileCache();
        status = _parts->Cache->addObstacle(&request.Base.x, radius, request.Height, &ref);
    }
    // Keeps the requested radius rather than the trimmed one, because SyncObstacles compares it
    // with later requests.
    carved = {ref, request.Base, request.Base, request.Radius, request.Height};
    return dtStatusSucceed(status);
}

// Matched entries leave _carved as the requests are walked, so whatever remains there afterwards
// belongs to obstacles no longer requested. A Key must appear once per call, because one hole is
// kept per key.
void TiledNavMesh::SyncObstacles(std::span<const CarveRequest> requests) {
    std::map<const void*, Carved> kept;
    bool changed = false;
    for (const CarveRequest& request : requests) {
        auto found = _carved.find(request.Key);
        if (found != _carved.end()) {
            Carved carved = found->second;
            _carved.erase(found);
            // Movement is measured from where the hole was cut, so slow drift adds up: at 0.04 per
            // sync and a threshold of 0.1, the third sync moves the hole. Standing still is
            // measured from the previous sync instead.
            const bool moved = glm::distance(request.Base, carved.Base) > request.MoveThreshold;
            const bool stationary = glm::distance(request.Base, carved.LastSeen) < STATIONARY_DISTANCE;
            const bool resized = request.Radius != carved.Radius || request.Height != carved.Height;
            carved.LastSeen = request.Base;
            // A resize recuts at once. A move waits for the obstacle to stop unless
            // FollowWhileMoving is set.
            if (!resized && !(moved && (request.FollowWhileMoving || stationary))) {
                kept[request.Key] = carved;
                continue;
            }
            _parts->Cache->removeObstacle(carved.Ref);
        }
        Carved added;
        // A hole that could not be added is not recorded, so the next sync treats its obstacle as
        // new and tries again.
        if (AddHole(request, added)) {
            kept[request.Key] = added;
        }
        changed = true;
    }
    for (const auto& [key, gone] : _carved) {
        _parts->Cache->removeObstacle(gone.Ref);
        changed = true;
    }
    _carved = std::move(kept);
    // Additions and removals are queued in the cache and take effect here together; without
    // changes, no tiles are rebuilt.
    if (changed) {
        FlushTileCache();
    }
}

void TiledNavMesh::FlushTileCache() {
    // Each update handles a bounded batch of tiles; carving settles within a few.
    bool upToDate = false;
    // The cap bounds the time of one call. Work left over stays queued in the cache for a later
    // flush.
    for (int i = 0; i < 64 && !upToDate; ++i) {
        _parts->Cache->update(0.0f, _parts->Mesh, &upToDate);
    }
}

} // namespace Platform::detail
