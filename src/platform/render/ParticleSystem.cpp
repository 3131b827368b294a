/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Each Update ages and
 * moves the live particles first and then emits new ones from the rate and the bursts, so a new
 * particle first moves in the next step. Pausing freezes the simulation, while stopping ends
 * emission and lets the live particles run out. Drawing rebuilds one dynamic mesh for the given
 * camera, in world coordinates whichever space the particles are stored in. Awake seeds the random
 * numbers and creates that mesh; nothing is drawn before it has run.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Platform {

namespace {
constexpr float GRAVITY = 9.81f;

std::shared_ptr<Material> ParticleMaterial() {
    static auto material = [] {
        auto m = std::make_shared<Material>("Particle");
        m->Name = "Default-Particle";
        m->Cull = CullMode::Off;
        return m;
    }();
    return material;
}

// Automatically seeded systems get different seeds, but the series is the same in every run. The
// multiplier is odd, so seeds repeat only after the unsigned counter wraps.
unsigned NextSeed() {
    static unsigned counter = 0;
    return 0x9E3779B9u * ++counter;
}
} // namespace

void FieldCodec<ParticleBurst>::Read(const nlohmann::json& value, ParticleBurst& out, LoadContext& context) {
    if (!value.is_object()) {
        FailType(value, "a burst {\"time\", \"count\", \"cycles\", \"interval\"}", context);
    }
    out.Time = value.value("time", 0.0f);
    out.Count = value.value("count", 10);
    out.Cycles = value.value("cycles", 1);
    out.Interval = value.value("interval", 0.01f);
}

void ParticleSystem::Awake() {
    _random.seed(RandomSeed != 0 ? static_cast<unsigned>(RandomSeed) : NextSeed());
    _mesh = std::make_shared<Mesh>();
    _mesh->Name = "particles";
    _mesh->Dynamic = true;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnAwake && !_playing) {
        Play(false);
    }
}

float ParticleSystem::Random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
}

// A paused system resumes where it was and a playing one is left alone; otherwise the clock, the
// rate remainder and the start delay are reset. Particles still alive from an earlier run are
// kept.
void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
            system->Play(false);
        }
        return;
    }
    if (_paused) {
        _paused = false;
        return;
    }
    if (_playing && !_stopped) {
        return;
    }
    _playing = true;
    _stopped = false;
    _time = 0.0f;
    _rateCarry = 0.0f;
    _delay = StartDelay.At(Random01());
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            system->Stop(false, clear);
        }
        return;
    }
    // Ending the pause matters: Simulate does nothing while paused, so the remaining particles
    // would hang in place instead of ageing out.
    _playing = false;
    _paused = false;
    _stopped = true;
    if (clear) {
        _particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            system->Pause(false);
        }
        return;
    }
    if (_playing) {
        _paused = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren) {
        for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
            system->Clear(false);
        }
        return;
    }
    _particles.clear();
}

bool ParticleSystem::IsEmitting() const {
    return IsPlaying() && !_stopped && EmissionEnabled && _delay <= 0.0f;
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

// Particles above the limit are dropped, not queued: with MaxParticles 100 and 95 alive, a count
// of 10 adds 5. The play state is not checked.
void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i) {
        EmitOne(params);
    }
}

glm::vec3 ParticleSystem::ToWorld(glm::vec3 p) const {
    return Space == SimulationSpace::World ? p : GetTransform().TransformPoint(p);
}

// Picks a point and direction from the shape, carries both to world space, applies the position
// and velocity overrides there, and then converts to the storage space. Random values are drawn
// even for overridden fields, since value_or evaluates its argument first, so overrides do not
// shift the random sequence.
void ParticleSystem::EmitOne(const EmitParams& params) {
    // Shape position and direction in the object's space.
    glm::vec3 position(0.0f), direction(0.0f, 0.0f, 1.0f);
    switch (Shape) {
    case ParticleShape::Point:
        break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere: {
        glm::vec3 d(Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1);
        d = glm::length(d) < 1e-4f ? glm::vec3(0, 0, 1) : glm::normalize(d);
        if (Shape == ParticleShape::Hemisphere) {
            d.z = std::abs(d.z);
        }
        direction = d;
        // The cube root spreads distances evenly by volume: a draw of 0.125 gives half the radius,
        // and the inner half holds one eighth of the volume.
        position = d * ShapeRadius * std::cbrt(Random01());
        break;
    }
    case ParticleShape::Cone: {
        const float a = Random01() * 2.0f * Mathf::PI;
        // The square root does the same for a disc's area, so a draw of 0.25 gives half the
        // radius. The offset also tilts the direction: with ShapeAngle 45 a particle near the rim
        // leaves at about 45 degrees, one at the centre straight ahead.
        const float r = std::sqrt(Random01());
        const glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
        position = glm::vec3(disc * ShapeRadius, 0.0f);
        const float spread = std::tan(ShapeAngle * Mathf::DEG2RAD);
        direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
        break;
    }
    case ParticleShape::Box:
        position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * ShapeBox;
        break;
    }
    if (!params.ApplyShapeToPosition) {
        position = glm::vec3(0.0f);
    }
    const Transform& t = GetTransform();
    const float speed = StartSpeed.At(Random01());
    Particle p;
    glm::vec3 worldVelocity = t.TransformDirection(direction) * speed;
    glm::vec3 worldPosition = t.TransformPoint(position);
    if (params.Position) {
        worldPosition = *params.Position + t.TransformDirection(position * t.LossyScale());
    }
    if (params.Velocity) {
        worldVelocity = *params.Velocity;
    }
    if (Space == SimulationSpace::World) {
        p.Position = worldPosition;
        p.Velocity = worldVelocity;
    } else {
        p.Position = t.InverseTransformPoint(worldPosition);
        p.Velocity = t.InverseTransformDirection(worldVelocity);
    }
    p.StartColour = params.StartColour.value_or(StartColour);
    p.StartSize = params.StartSize.value_or(StartSize.At(Random01()));
    // The lower limit keeps the division by Lifetime in PrepareForCamera valid.
    p.Lifetime = std::max(1e-3f, params.StartLifetime.value_or(StartLifetime.At(Random01())));
    _particles.push_back(p);
}

// The fraction of the rate is carried over: at 10 per second and steps of 0.016 s each step adds
// 0.16, so the seventh reaches 1.12, emits one and keeps 0.12. A burst time above 0 counts when it
// lies after the start and up to the end of the span, so one on a boundary belongs to the earlier
// step.
void ParticleSystem::RunEmission(float from, float to) {
    if (!EmissionEnabled) {
        return;
    }
    _rateCarry += RateOverTime * (to - from);
    const int count = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(count);
    Emit(count);
    for (const ParticleBurst& burst : Bursts) {
        // A cycle count of 0 or less still gives one firing. Time 0.5, interval 0.1 and 3 cycles
        // give 0.5, 0.6 and 0.7.
        for (int cycle = 0; cycle < std::max(1, burst.Cycles); ++cycle) {
            const float at = burst.Time + static_cast<float>(cycle) * burst.Interval;
            // A burst at 0 fires on the first step of a cycle.
            if ((at > from && at <= to) || (at == 0.0f && from == 0.0f)) {
                Emit(burst.Count);
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f || _paused) {
        return;
    }
    // Age and move the live particles.
    const glm::vec3 gravityWorld(0.0f, -GRAVITY * GravityModifier, 0.0f);
    const glm::vec3 gravity = Space == SimulationSpace::World
                                  ? gravityWorld
                                  : GetTransform().InverseTransformDirection(gravityWorld);
    // Held at 0 so that strong drag or a long step stops a particle instead of reversing it: Drag
    // 2 over 1 s would give -1.
    const float damping = std::max(0.0f, 1.0f - Drag * seconds);
    for (Particle& p : _particles) {
        p.Age += seconds;
        p.Velocity = (p.Velocity + gravity * seconds) * damping;
        p.Position += p.Velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (!_playing || _stopped) {
        return;
    }
    float remaining = seconds;
    if (_delay > 0.0f) {
        const float used = std::min(_delay, remaining);
        _delay -= used;
        remaining -= used;
        if (_delay > 0.0f) {
            return;
        }
    }
    while (remaining > 0.0f && !_stopped) {
        // The step is cut at the end of the cycle: at 0.9 of Duration 1 with 0.3 remaining, a
        // looping system runs 0.1 and then 0.2 of the next cycle.
        const float step = std::min(remaining, Duration - _time);
        RunEmission(_time, _time + step);
        _time += step;
        remaining -= step;
        if (_time >= Duration) {
            if (Looping) {
                _time = 0.0f;
                RunEmission(0.0f, 0.0f);
            } else {
                _stopped = true;
                _playing = false;
            }
        }
        // Without a positive duration the step is never above 0, so the remaining time would not
        // shrink and a looping system would never leave this loop.
        if (Duration <= 0.0f) {
            break;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

std::shared_ptr<Mesh> ParticleSystem::RenderMesh() const {
    return _particles.empty() ? nullptr : _mesh;
}

// The mesh is rebuilt on each call, so it fits only the camera last given. Age divided by Lifetime
// stays below 1, because Simulate removes expired particles. In local space only the x scale
// affects the size, so a non-uniform scale does not stretch the quads.
void ParticleSystem::PrepareForCamera(const Camera& camera) {
    if (!_mesh) {
        return;
    }
    const Transform& ct = camera.GetTransform();
    const glm::vec3 right = ct.Right(), up = ct.Up(), facing = -ct.Forward();
    const float scale = Space == SimulationSpace::Local ? GetTransform().LossyScale().x : 1.0f;
    Mesh& m = *_mesh;
    m.Clear();
    m.Positions.reserve(_particles.size() * 4);
    m.Colours.reserve(_particles.size() * 4);
    for (const Particle& p : _particles) {
        const float t = p.Age / p.Lifetime;
        const float size =
            p.StartSize * scale * (SizeOverLifetime.Length() > 0 ? SizeOverLifetime.Evaluate(t) : 1.0f);
        const glm::vec4 colour = p.StartColour * ColourOverLifetime.Evaluate(t);
        const glm::vec3 centre = ToWorld(p.Position);
        const glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        // Corners run anticlockwise from the bottom left as the camera sees them, and the two
        // triangles share the first and third. A size of 0.2 puts each edge 0.1 from the centre.
        const std::uint32_t a = m.AddVertex(centre - r - u, facing, {0, 0});
        m.AddVertex(centre + r - u, facing, {1, 0});
        m.AddVertex(centre + r + u, facing, {1, 1});
        m.AddVertex(centre - r + u, facing, {0, 1});
        m.Colours.insert(m.Colours.end(), 4, colour);
        m.AddTriangle(a, a + 1, a + 2);
        m.AddTriangle(a, a + 2, a + 3);
    }
    m.Changed();
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() const {
    return ParticleMaterial();
}

REFLECT_COMPONENT(ParticleSystem) {
    RegisterEnumNames<ParticleShape>({{"Point", ParticleShape::Point},
                                      {"Sphere", ParticleShape::Sphere},
                                      {"Hemisphere", ParticleShape::Hemisphere},
                                      {"Cone", ParticleShape::Cone},
                                      {"Box", ParticleShape::Box}});
    RegisterEnumNames<SimulationSpace>(
        {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    // The keys are the names used in data; the Space member goes by "SimulationSpace" there.
    type.Base<Renderer>()
        .Field("Duration", &ParticleSystem::Duration)
        .Field("Looping", &ParticleSystem::Looping)
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("StartDelay", &ParticleSystem::StartDelay)
        .Field("StartLifetime", &ParticleSystem::StartLifetime)
        .Field("StartSpeed", &ParticleSystem::StartSpeed)
        .Field("StartSize", &ParticleSystem::StartSize)
        .Field("StartColour", &ParticleSystem::StartColour)
        .Field("GravityModifier", &ParticleSystem::GravityModifier)
        .Field("Drag", &ParticleSystem::Drag)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Field("SimulationSpace", &ParticleSystem::Space)
        .Field("UseUnscaledTime", &ParticleSystem::UseUnscaledTime)
        .Field("EmissionEnabled", &ParticleSystem::EmissionEnabled)
        .Field("RateOverTime", &ParticleSystem::RateOverTime)
        .Field("Bursts", &ParticleSystem::Bursts)
        .Field("Shape", &ParticleSystem::Shape)
        .Field("ShapeAngle", &ParticleSystem::ShapeAngle)
        .Field("ShapeRadius", &ParticleSystem::ShapeRadius)
        .Field("ShapeBox", &ParticleSystem::ShapeBox)
        .Field("SizeOverLifetime", &ParticleSystem::SizeOverLifetime)
        .Field("ColourOverLifetime", &ParticleSystem::ColourOverLifetime)
        .Field("RandomSeed", &ParticleSystem::RandomSeed);
}

} // namespace Platform
