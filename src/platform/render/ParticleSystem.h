#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/render/Colour.h"
#include "platform/render/Renderer.h"

#include <optional>
#include <random>

namespace Platform {

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { Local, World };

/// Particles emitted at once at a time of each cycle.
struct ParticleBurst {
    float Time = 0.0f; ///< Seconds into the cycle.
    int Count = 10;
    int Cycles = 1;         ///< How many times it repeats.
    float Interval = 0.01f; ///< Seconds between repeats.
};
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& value, ParticleBurst& out, LoadContext& context);
};

/// Overrides for one Emit call.
struct EmitParams {
    std::optional<glm::vec3>
        Position; ///< World position of the emission (the system's own position when empty).
    bool ApplyShapeToPosition = true; ///< Spread the particles over the shape around the position.
    std::optional<glm::vec3> Velocity;
    std::optional<glm::vec4> StartColour;
    std::optional<float> StartSize;
    std::optional<float> StartLifetime;
};

/// CPU particles drawn as camera-facing quads: bursts and rates, lifetime, speed, size and colour over life,
/// gravity.
class ParticleSystem final : public Renderer {
public:
    struct Particle {
        glm::vec3 Position{0.0f}; ///< In the simulation space.
        glm::vec3 Velocity{0.0f};
        glm::vec4 StartColour{1.0f};
        float StartSize = 1.0f;
        float Lifetime = 1.0f;
        float Age = 0.0f;
    };

    float Duration = 5.0f; ///< Seconds of one cycle.
    bool Looping = true;
    bool PlayOnAwake = true;
    FloatRange StartDelay{0.0f};
    FloatRange StartLifetime{5.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    glm::vec4 StartColour{1.0f};
    float GravityModifier = 0.0f; ///< Times the world's gravity of 9.81 m/s² downwards.
    float Drag = 0.0f;            ///< Fraction of speed lost per second.
    int MaxParticles = 1000;
    SimulationSpace Space = SimulationSpace::Local;
    bool UseUnscaledTime = false;
    bool EmissionEnabled = true;
    float RateOverTime = 10.0f; ///< Particles per second.
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeAngle = 25.0f; ///< Cone half-angle, degrees; the cone opens along the object's +Z.
    float ShapeRadius = 1.0f;
    glm::vec3 ShapeBox{1.0f};
    AnimationCurve SizeOverLifetime; ///< Factor over normalised age; no keys: 1.
    Gradient ColourOverLifetime;     ///< Factor over normalised age; no keys: white.
    int RandomSeed = 0;              ///< 0: a seed of its own, different per system.

    /// Starts emitting (after the start delay); with children, every particle system below too.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits particles now, even when stopped.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    /// Advances the simulation by seconds (Update does it each frame).
    void Simulate(float seconds);

    [[nodiscard]] bool IsPlaying() const { return _playing && !_paused; }
    [[nodiscard]] bool IsPaused() const { return _paused; }
    /// Playing, or still has live particles.
    [[nodiscard]] bool IsAlive() const { return IsPlaying() || !_particles.empty(); }
    [[nodiscard]] bool IsEmitting() const;
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }
    /// Seconds into the current cycle.
    [[nodiscard]] float PlaybackTime() const { return _time; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override;
    [[nodiscard]] glm::mat4 RenderMatrix() const override { return glm::mat4(1.0f); }
    void PrepareForCamera(const Camera& camera) override;
    [[nodiscard]] std::shared_ptr<Material> DefaultMaterial() const override;

private:
    void EmitOne(const EmitParams& params);
    void RunEmission(float from, float to);
    float Random01();
    [[nodiscard]] glm::vec3 ToWorld(glm::vec3 p) const;

    std::vector<Particle> _particles;
    std::shared_ptr<Mesh> _mesh;
    std::minstd_rand _random;
    bool _playing = false;
    bool _paused = false;
    bool _stopped = false; ///< Emission finished (non-looping cycle over or Stop).
    float _delay = 0.0f;
    float _time = 0.0f;
    float _rateCarry = 0.0f;
};

} // namespace Platform
