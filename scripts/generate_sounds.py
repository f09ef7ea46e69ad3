#!/usr/bin/env python3
"""Writes the game's sounds as recipes into content/audio/clips/*.clip.json.

Every clip keeps its name and length; its samples are synthesized when it loads (see
engine/audio/clip_synth.hpp). The music is in A minor at the bar clock's 100 beats per minute,
four beats to the bar (2.4 s), so that every loop lines up with the bar it starts on.
Run from anywhere; the output is committed.
"""
import json
import pathlib

CLIPS = pathlib.Path(__file__).resolve().parent.parent / "content" / "audio" / "clips"
SINE, SQUARE, SAW, TRIANGLE, NOISE = range(5)
BEAT = 0.6
BAR = 4 * BEAT
# The long music sources loop four bars: a clip's samples are made on the game thread the first
# time it plays, so a long one would hold up that frame.
LONG_LOOP = 4 * BAR


def note(wave, start, duration, hz, to=0.0, volume=0.5, attack=0.005, decay=0.0, release=0.02, low_pass=0.0):
    n = {"wave": wave, "start": round(start, 4), "duration": round(duration, 4), "from": round(hz, 2),
         "volume": volume, "attack": attack, "release": release}
    if to:
        n["to"] = round(to, 2)
    if decay:
        n["decay"] = decay
    if low_pass:
        n["lowPass"] = low_pass
    return n


def midi(number):
    return 440.0 * 2 ** ((number - 69) / 12)


# Sound effects -------------------------------------------------------------------------------

def gunshot(start=0.0, body=160, bright=5000, volume=0.6):
    return [note(NOISE, start, 0.25, 1, volume=volume, attack=0.001, decay=0.05, low_pass=bright),
            note(SINE, start, 0.25, body, to=45, volume=volume * 0.8, attack=0.001, decay=0.07)]


def thud(start, hz, volume, bright):
    return [note(NOISE, start, 0.2, 1, volume=volume, attack=0.001, decay=0.035, low_pass=bright),
            note(SINE, start, 0.2, hz, to=hz / 2, volume=volume * 0.8, attack=0.001, decay=0.05)]


def ring(start, hz, volume, decay):
    return [note(TRIANGLE, start, decay * 4, hz, volume=volume, attack=0.001, decay=decay),
            note(SINE, start, decay * 3, hz * 1.51, volume=volume * 0.5, attack=0.001, decay=decay * 0.7)]


def blip(start, hz, duration=0.08, volume=0.4, wave=SINE):
    return [note(wave, start, duration, hz, volume=volume, attack=0.002, decay=duration / 2, release=0.01)]


def arpeggio(start, notes, step, length, wave=SQUARE, volume=0.25, low_pass=3000):
    return [note(wave, start + i * step, length, midi(n), volume=volume, decay=length / 2, low_pass=low_pass)
            for i, n in enumerate(notes)]


def effects():
    s = {}
    s["SoundSniperClip"] = gunshot(body=120, bright=6000)
    s["SoundPistolShotClip"] = gunshot(body=180, bright=5000, volume=0.55)
    s["SoundRifleShotClip"] = gunshot(body=140, bright=7000, volume=0.55)
    s["SoundShotgunShotClip"] = gunshot(body=100, bright=3500, volume=0.65) + [
        note(NOISE, 0.02, 0.5, 1, volume=0.4, attack=0.005, decay=0.15, low_pass=1500)]
    s["SoundTurretGunShotClip"] = gunshot(body=210, bright=4500, volume=0.5)
    s["SoundBowShotClip"] = [note(TRIANGLE, 0, 0.3, 220, to=180, volume=0.5, attack=0.001, decay=0.08),
                             note(NOISE, 0, 0.3, 1, volume=0.3, attack=0.01, decay=0.06, low_pass=3000)]
    s["SoundHarpoonShotClip"] = [note(SAW, 0, 0.5, 300, to=90, volume=0.35, attack=0.001, decay=0.12, low_pass=1800),
                                 *gunshot(body=90, bright=2000, volume=0.4)]
    s["SoundRocketLauncherShotClip"] = [note(NOISE, 0, 0.8, 1, volume=0.7, attack=0.01, decay=0.3, low_pass=1200),
                                        note(SINE, 0, 0.8, 70, to=40, volume=0.8, attack=0.005, decay=0.2)]
    s["SoundBatSwingClip"] = [note(NOISE, 0, 0.3, 1, volume=0.5, attack=0.06, decay=0.06, low_pass=1800)]
    s["SoundJammedWeaponSoundsClip"] = blip(0, 1800, 0.04, 0.4, SQUARE) + blip(0.12, 1400, 0.04, 0.35, SQUARE)
    s["SoundAnnouncerShotClip"] = blip(0, midi(76), 0.15, 0.4, SQUARE) + blip(0.16, midi(81), 0.2, 0.4, SQUARE)
    s["SoundAnnouncerShot2Clip"] = blip(0, midi(79), 0.15, 0.4, SQUARE) + blip(0.16, midi(84), 0.2, 0.4, SQUARE)
    s["SoundHeadShotClassicClip"] = ring(0, 1900, 0.5, 0.06) + thud(0, 200, 0.5, 3000)
    s["SoundJuiceHsClip"] = thud(0, 140, 0.6, 1800) + [note(NOISE, 0.03, 0.3, 1, volume=0.3, decay=0.1, low_pass=900)]
    for i, hz in enumerate((150, 130, 170)):
        s[f"SoundBatHit{i}"] = thud(0, hz, 0.8, 2500)
    s["SoundDefaultMeleeDrawClip"] = [note(NOISE, 0, 0.25, 1, volume=0.4, attack=0.04, decay=0.08, low_pass=2500)]
    s["SoundDefaultRangedDrawClip"] = blip(0, 900, 0.03, 0.3, SQUARE) + blip(0.08, 600, 0.05, 0.3, SQUARE)
    for i, hz in enumerate((1200, 1500, 1800)):
        s[f"SoundMetalImpact{i}"] = ring(0, hz, 0.45, 0.04) + thud(0, 300, 0.3, 5000)
    for i, hz in enumerate((180, 210)):
        s[f"SoundWoodImpact{i}"] = thud(0, hz, 0.7, 1400)
    # A step on each surface: the heel's thud with the material's own colour.
    for i in range(STEP_VARIANTS):
        lift = 1 + 0.08 * (i - 1)
        s[f"SoundFootstepConcrete{i}"] = thud(0, 110 * lift, 0.35, 2200) + [
            note(NOISE, 0.01, 0.1, 1, volume=0.12, attack=0.005, decay=0.03, low_pass=5000)]
        s[f"SoundFootstepMetal{i}"] = thud(0, 140 * lift, 0.3, 3000) + ring(0, 520 * lift, 0.12, 0.03)
        s[f"SoundFootstepWood{i}"] = thud(0, 190 * lift, 0.35, 1100) + [
            note(TRIANGLE, 0, 0.12, 260 * lift, to=200 * lift, volume=0.15, attack=0.002, decay=0.03)]
        s[f"SoundFootstepSand{i}"] = [note(NOISE, 0, 0.2, 1, volume=0.3, attack=0.015, decay=0.05, low_pass=1600 * lift),
                                      note(NOISE, 0.04, 0.15, 1, volume=0.15, attack=0.01, decay=0.04, low_pass=3500)]
    for i, hz in enumerate((120, 140)):
        s[f"SoundConcreteImpact{i}"] = thud(0, hz, 0.6, 3500) + [
            note(NOISE, 0.01, 0.25, 1, volume=0.25, attack=0.002, decay=0.06, low_pass=6000)]
        s[f"SoundSandImpact{i}"] = [note(NOISE, 0, 0.25, 1, volume=0.45, attack=0.005, decay=0.06, low_pass=1200 + 300 * i)]
    # The pawns' movements: the push of a jump, the whoosh of a dodge, the scrape of a slide
    # and a heavy landing.
    s["SoundJumpClip"] = thud(0, 90, 0.4, 900) + [note(NOISE, 0.03, 0.25, 1, volume=0.2, attack=0.04, decay=0.06,
                                                       low_pass=2000)]
    s["SoundDodgeClip"] = [note(NOISE, 0, 0.35, 1, volume=0.35, attack=0.08, decay=0.08, low_pass=2500)]
    s["SoundSlideClip"] = [note(NOISE, 0, 0.6, 1, volume=0.3, attack=0.03, decay=0.25, low_pass=1400)]
    s["SoundLandHeavyClip"] = thud(0, 75, 0.7, 800)
    s["SoundRicochetBaseClip"] = [note(SINE, 0, 0.5, 2600, to=800, volume=0.35, attack=0.002, decay=0.18)]
    s["SoundExplosionClip"] = [note(NOISE, 0, 1.0, 1, volume=1.0, attack=0.002, decay=0.3, low_pass=900),
                               note(SINE, 0, 1.0, 90, to=30, volume=0.9, attack=0.002, decay=0.3)]
    s["SoundPyroClip"] = [note(NOISE, 0, 0.4, 1, volume=0.6, attack=0.01, decay=0.12, low_pass=2000)]
    s["SoundHeliFallClip"] = [note(SAW, 0, 1.0, 400, to=80, volume=0.3, decay=0.5, low_pass=1200),
                              note(NOISE, 0.6, 0.4, 1, volume=0.7, decay=0.12, low_pass=700)]
    # The rotor's loop: a low hum under a blade's thump every 1/8 s, sixteen in its 2 s.
    s["HelicopterRotorClip"] = [note(SAW, 0, 2.0, 55, volume=0.15, attack=0, release=0, low_pass=400)] + [
        note(NOISE, i / 8, 0.1, 1, volume=0.45, attack=0.002, decay=0.03, low_pass=500) for i in range(16)]
    # The mecha's arm guns: a fast rattle of short bursts, ten a second over a low whine.
    s["MechaGunLoopClip"] = [note(SQUARE, 0, 2.0, 110, volume=0.08, attack=0, release=0, low_pass=600)] + [
        note(NOISE, i / 10, 0.05, 1, volume=0.5, attack=0.001, decay=0.02, low_pass=3000) for i in range(20)]
    # The bullet rain: a dense hiss of hits with a rumble under it.
    s["MechaRainLoopClip"] = [note(NOISE, 0, 2.0, 1, volume=0.25, attack=0, release=0, low_pass=1800),
                              note(SAW, 0, 2.0, 45, volume=0.15, attack=0, release=0, low_pass=300)] + [
        note(NOISE, i / 16, 0.04, 1, volume=0.35, attack=0.001, decay=0.015, low_pass=4000) for i in range(32)]
    # The mecha's tread: a heavy metal stomp, heard over the arena.
    s["SoundMechaStepClip"] = thud(0, 55, 0.9, 700) + ring(0.01, 160, 0.2, 0.08)
    s["SoundHumanoidBossLandClip"] = thud(0, 70, 1.0, 600)
    s["SoundBossSpawnerClip"] = [note(SAW, 0, 1.0, 55, to=110, volume=0.4, attack=0.2, low_pass=800)]
    s["SoundBlockerClip"] = thud(0, 90, 0.8, 900) + ring(0.05, 400, 0.3, 0.15)
    s["SoundDoorOpenClip"] = [note(SAW, 0, 1.0, 70, to=90, volume=0.3, attack=0.1, low_pass=500),
                              *thud(0.85, 120, 0.5, 1200)]
    s["SoundCrackedClip"] = thud(0, 250, 0.6, 3500) + thud(0.06, 200, 0.4, 2500)
    s["SoundArmorBreak0"] = ring(0, 900, 0.4, 0.08) + thud(0, 160, 0.6, 3000)
    s["SoundShieldHitClip"] = ring(0, 700, 0.5, 0.07)
    s["SoundTakeDamageClip"] = [note(SQUARE, 0, 0.3, 300, to=140, volume=0.35, decay=0.1, low_pass=1500)]
    s["SoundEnemyTakeDamageClip"] = thud(0, 170, 0.6, 1600)
    s["SoundSlwMoClip"] = [note(SINE, 0, 0.4, 600, to=150, volume=0.4, attack=0.02, decay=0.2)]
    for i in (0, 1):
        s[f"SoundZipConnect{i}"] = ring(0, 1300 + 200 * i, 0.4, 0.05) + blip(0.05, 500, 0.06, 0.3, SQUARE)
    s["SoundZiplineLoopClip"] = [note(NOISE, 0, 2.0, 1, volume=0.25, attack=0, release=0, low_pass=2500),
                                 note(SAW, 0, 2.0, 95, volume=0.12, attack=0, release=0, low_pass=600)]
    s["SoundTurretActivateClip"] = [note(SQUARE, 0, 0.5, 300, to=900, volume=0.3, decay=0.25, low_pass=2500)]
    s["SoundTurretDeathClip"] = [note(SQUARE, 0, 0.6, 900, to=120, volume=0.3, decay=0.3, low_pass=2500),
                                 *thud(0.1, 100, 0.6, 1200)]
    s["SoundTurretHitClip"] = ring(0, 1100, 0.4, 0.05)
    s["SoundTurretReloadingClip"] = blip(0, 2000, 0.03, 0.3, SQUARE) + blip(0.25, 2000, 0.03, 0.3, SQUARE)
    s["SoundTurretReloadingFinishClip"] = blip(0, 1500, 0.04, 0.3, SQUARE) + blip(0.08, 2200, 0.06, 0.3, SQUARE)
    s["SoundTurretSleepClip"] = [note(SINE, 0, 0.6, 700, to=200, volume=0.3, decay=0.3)]
    # The interface: clicks, coins and rewards.
    for i, n in enumerate((81, 84, 86, 88)):
        s[f"SoundButtons{i}"] = blip(0, midi(n), 0.07, 0.35)
    for i, n in enumerate((76, 79, 81, 83, 84, 86, 88, 91)):
        s[f"SoundShopButtons{i}"] = blip(0, midi(n), 0.07, 0.35, TRIANGLE)
    coin = blip(0, midi(83), 0.07, 0.3, SQUARE) + blip(0.07, midi(88), 0.25, 0.3, SQUARE)
    s["SoundChestCoinsClip"] = coin
    s["SoundChestCoinFlyClip"] = blip(0, midi(88), 0.1, 0.25, TRIANGLE) + blip(0.05, midi(91), 0.15, 0.2, TRIANGLE)
    s["SoundGearCollectClip"] = arpeggio(0, (72, 76, 79, 84), 0.06, 0.15, TRIANGLE, 0.3)
    s["SoundBuyItemClip"] = coin + blip(0.15, midi(91), 0.2, 0.25, SQUARE)
    for i in range(5):
        s[f"SoundLevelCompleteStats{i}"] = blip(0, midi(72 + 2 * i), 0.12, 0.35, TRIANGLE)
    for i in (0, 1):
        s[f"SoundLootBox{i}"] = arpeggio(0, (67 + i, 72 + i, 76 + i), 0.07, 0.2, SQUARE, 0.25)
        s[f"SoundMysteryBox{i}"] = arpeggio(0, (64 + i, 68 + i, 71 + i), 0.09, 0.2, TRIANGLE, 0.3)
        s[f"SoundRewardOffer{i}"] = arpeggio(0, (76 + i, 79 + i, 83 + i), 0.06, 0.2, TRIANGLE, 0.3)
    for i in range(3):
        s[f"SoundPickUpEffect{i}"] = [note(SINE, 0, 0.35, 500 + 150 * i, to=1400 + 300 * i, volume=0.35, decay=0.15)]
    s["SoundCeremonyRewardClip"] = arpeggio(0, (72, 76, 79, 84, 88), 0.08, 0.5, SQUARE, 0.25)
    s["SoundCeremonyLevelCompleteClip"] = (arpeggio(0, (69, 72, 76, 81), 0.12, 0.3, SQUARE, 0.3) +
                                           [note(SQUARE, 0.5, 2.4, midi(n), volume=0.18, decay=1.0, low_pass=2500)
                                            for n in (69, 73, 76, 81)])
    s["SoundCeremonyGameOverClip"] = (arpeggio(0, (76, 72, 69, 64), 0.3, 0.4, TRIANGLE, 0.35) +
                                      [note(SAW, 1.2, 1.8, midi(45), volume=0.25, decay=0.8, low_pass=600)])
    return s


# Music ---------------------------------------------------------------------------------------

CHORDS = ((57, 60, 64), (53, 57, 60))  # A minor, F major


def kick(start, volume=0.7):
    return [note(SINE, start, 0.3, 150, to=45, volume=volume, attack=0.001, decay=0.08)]


def hat(start, volume=0.12):
    return [note(NOISE, start, 0.08, 1, volume=volume, attack=0.001, decay=0.015)]


def snare(start, volume=0.3):
    return [note(NOISE, start, 0.2, 1, volume=volume, attack=0.001, decay=0.05, low_pass=5000),
            note(TRIANGLE, start, 0.1, 190, volume=volume * 0.6, attack=0.001, decay=0.04)]


def base_loop(mood, variant):
    root = CHORDS[variant][0] - 24
    notes = []
    if mood == 0:
        notes += [note(TRIANGLE, 0, BAR * 0.5, midi(root), volume=0.35, attack=0.02, decay=1.0, release=0.1),
                  note(TRIANGLE, BAR * 0.5, BAR * 0.5, midi(root + 7), volume=0.3, attack=0.02, decay=1.0,
                       release=0.1)]
    else:
        for beat in range(4):
            notes += kick(beat * BEAT, 0.6 if mood == 1 else 0.75)
        eighths = 8 if mood == 2 else 4
        step = BAR / eighths
        for i in range(eighths):
            notes.append(note(SAW, i * step, step * 0.9, midi(root + (12 if mood == 2 and i % 2 else 0)),
                              volume=0.3, decay=step, low_pass=500 + 300 * mood))
    return notes


def motion_loop(mood, variant):
    chord = CHORDS[variant]
    notes = []
    if mood == 0:
        for i, n in enumerate((0, 1, 2, 1)):
            notes.append(note(TRIANGLE, i * BEAT, BEAT, midi(chord[n] + 12), volume=0.14, decay=0.4))
    else:
        for i in range(8 if mood == 1 else 16):
            notes += hat(i * BAR / (8 if mood == 1 else 16), 0.1 if i % 2 else 0.14)
        for beat in (1, 3):
            notes += snare(beat * BEAT, 0.28)
    return notes


def combat_loop(mood, variant):
    chord = CHORDS[variant]
    if mood == 0:
        return [note(SAW, 0, BAR, midi(n), volume=0.07, attack=0.4, release=0.5, low_pass=1200) for n in chord]
    wave = SQUARE if mood == 1 else SAW
    notes = []
    pattern = (0, 2, 1, 2, 0, 2, 1, 0) if mood == 1 else (0, 1, 2, 1, 2, 1, 0, 2, 1, 2, 0, 1, 2, 1, 0, 2)
    step = BAR / len(pattern)
    for i, n in enumerate(pattern):
        notes.append(note(wave, i * step, step * 0.8, midi(chord[n] + 12), volume=0.12, decay=step,
                          low_pass=2500))
    return notes


def pad_music(seconds, volume, octave=0):
    notes = []
    bars = int(seconds / BAR)
    for bar in range(bars):
        chord = CHORDS[bar % 2]
        for n in chord:
            notes.append(note(TRIANGLE, bar * BAR, BAR, midi(n + octave), volume=volume, attack=0.3, release=0.4))
        notes.append(note(SINE, bar * BAR, BAR, midi(chord[0] - 12 + octave), volume=volume * 1.5, attack=0.1,
                          release=0.3))
    return notes


def music():
    s = {}
    layers = {"Base": base_loop, "Motion": motion_loop, "Combat": combat_loop}
    for layer, make in layers.items():
        for mood, mood_name in enumerate(("Idle", "Action", "Intensity")):
            for variant in (0, 1):
                s[f"Music{layer}{mood_name}{variant}"] = make(mood, variant)
    s["MusicAmbientClip"] = [note(NOISE, 0, LONG_LOOP, 1, volume=0.12, attack=0, release=0, low_pass=300)]
    s["MusicGameplayClip"] = pad_music(LONG_LOOP, 0.05)
    s["MusicMainMenuClip"] = pad_music(LONG_LOOP, 0.07, 12)
    s["MusicLevelCompleteClip"] = (arpeggio(0, (69, 72, 76, 81, 84, 88), 0.3, 0.6, TRIANGLE, 0.25) +
                                   [note(TRIANGLE, 2.0, 6.0, midi(n), volume=0.1, attack=0.5, release=2.0)
                                    for n in (57, 61, 64, 69)])
    return s


# The surfaces a step sounds on, each with clip variants of one length, heard within 20 m.
STEP_SURFACES = ("Concrete", "Metal", "Wood", "Sand")
STEP_VARIANTS = 3
STEP_LENGTH = 0.25
STEP_REACH = 20
# The player's own steps sound at the listener: well under the shots and the music.
STEP_VOLUME = 0.3
# The impacts of the surfaces that came after the first ones, heard within 25 m as those are.
NEW_IMPACTS = ("Concrete", "Sand")
IMPACT_LENGTH = 0.3
IMPACT_REACH = 25
# The pawns' movement sounds and their lengths; a record each, heard as far as a step.
MOVEMENT_SOUNDS = {"Jump": 0.3, "Dodge": 0.35, "Slide": 0.6, "LandHeavy": 0.4}

# The weapons' use sounds: each one's clip, its length and the record its equipped template plays.
WEAPON_SOUNDS = {"Pistol": 0.4, "Rifle": 0.4, "Shotgun": 0.6, "Bow": 0.4, "Harpoon": 0.5,
                 "RocketLauncher": 0.8, "TurretGun": 0.3}
RECORDS = CLIPS.parent.parent / "records" / "sounds"


def write_clip(path, length, name, notes):
    lines = ",\n    ".join(json.dumps(n) for n in notes)
    path.write_text(f'{{"length": {length}, "frequency": 44100, "channels": 1, "synth": '
                    f'{{"seed": {sum(map(ord, name))}, "notes": [\n    {lines}]}}}}\n')


def write_record(name, clips, max_distance, volume=None):
    names = ", ".join(f'"{clip}"' for clip in clips)
    level = f'"volume": {volume}, ' if volume is not None else ""
    (RECORDS / f"{name}.record.json").write_text(
        '{\n  "type": "SoundData",\n  "fields": {"clips": [' + names + '], "sourceData": {' + level +
        f'"isLocal": true, "maxDistance": {max_distance}, "output": {{"mixer": "GameMixer", "group": "Sounds"}}}}}}\n}}\n')


def write_variants(record, prefix, count, length, max_distance, lengths, volume=None):
    clips = [f"{prefix}{i}" for i in range(count)]
    write_record(record, clips, max_distance, volume)
    lengths.update({clip: length for clip in clips})


def main():
    recipes = {**effects(), **music()}
    lengths = {f"Sound{weapon}ShotClip": length for weapon, length in WEAPON_SOUNDS.items()}
    lengths["SoundBatSwingClip"] = 0.3
    lengths["SoundMechaStepClip"] = 0.5
    for name in ("MusicAmbientClip", "MusicGameplayClip", "MusicMainMenuClip"):
        lengths[name] = round(LONG_LOOP, 4)
    for name in lengths:
        write_record(name[: -len("Clip")], [name], 60)
    for surface in STEP_SURFACES:
        write_variants(f"SoundFootsteps{surface}", f"SoundFootstep{surface}", STEP_VARIANTS, STEP_LENGTH, STEP_REACH,
                       lengths, STEP_VOLUME)
    for surface in NEW_IMPACTS:
        write_variants(f"Sound{surface}Impact", f"Sound{surface}Impact", 2, IMPACT_LENGTH, IMPACT_REACH, lengths)
    for movement, length in MOVEMENT_SOUNDS.items():
        write_record(f"Sound{movement}", [f"Sound{movement}Clip"], STEP_REACH)
        lengths[f"Sound{movement}Clip"] = length
    for path in sorted(CLIPS.glob("*.clip.json")):
        lengths.setdefault(path.name[: -len(".clip.json")], json.loads(path.read_text())["length"])
    for name, length in lengths.items():
        if name not in recipes:
            raise SystemExit(f"no recipe for {name}")
        write_clip(CLIPS / f"{name}.clip.json", length, name, recipes.pop(name))
    if recipes:
        raise SystemExit("recipes without a clip: " + ", ".join(sorted(recipes)))


if __name__ == "__main__":
    main()
