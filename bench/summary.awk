# The summary table of scripts/bench: the SUMMARY lines of its runs against the goals.
# A figure a run did not give is shown as not measured.
/^SUMMARY / {
    value[$2] = $3
    extra[$2] = ""
    for (i = 4; i <= NF; i++) extra[$2] = extra[$2] (i > 4 ? " " : "") $i
}

function row(name, figure, goal, met) {
    printf "| %-54s | %-26s | %-26s | %-4s |\n", name, figure, goal, met
}
function ms(key, limit, name, goal,   figure) {
    if (!(key in value)) { row(name, "not measured", goal, "-"); return }
    figure = sprintf("%.1f ms", value[key]) (extra[key] != "" ? " (" extra[key] ")" : "")
    row(name, figure, goal, value[key] + 0 < limit ? "yes" : "no")
}
# A figure far below a millisecond, in its thousandths.
function fine(key, limit, name, goal) {
    if (!(key in value)) { row(name, "not measured", goal, "-"); return }
    row(name, sprintf("%.4f ms", value[key]), goal, value[key] + 0 < limit ? "yes" : "no")
}
function memory(key, name) {
    if (!(key in value)) { row(name, "not measured", "under 45 MB", "-"); return }
    row(name, sprintf("%.1f MB", value[key] / 1024), "under 45 MB", value[key] / 1024 < 45 ? "yes" : "no")
}
# A figure shown beside the others, with no goal of its own.
function shown(key, unit, name,   figure) {
    if (!(key in value)) { row(name, "not measured", "-", "-"); return }
    row(name, sprintf(unit == "%" ? "%.2f%% of a core" : "%.1f ms", value[key]), "for comparison", "-")
}
function share(key, limit, name, goal) {
    if (!(key in value)) { row(name, "not measured", goal, "-"); return }
    row(name, sprintf("%.2f%% of a core", value[key]), goal, value[key] + 0 < limit ? "yes" : "no")
}

END {
    row("Measure", "This run", "Goal", "Met")
    row("---", "---", "---", "---")
    ms("frame_max", 15, "Frame work, max over every screen", "under 15 ms")
    ms("frame_p99", 4, "Frame work, p99 of the worst screen", "under 4 ms everywhere")
    ms("practice_p99", 4, "Frame work p99, practice menu and results", "under 4 ms")
    ms("map_p99", 4, "Frame work p99 on the kana map", "under 4 ms")
    fine("ghost_frame_ms", 0.1, "Ghost caret's work in a frame, worst of 5 runs", "under 0.1 ms")
    memory("session_peak_kb", "Peak resident memory, bench session")
    memory("gallery_peak_kb", "Peak resident memory, real game, gallery, C held")
    share("idle_window_cpu", 2, "CPU at the idle title, 1024 x 768 window", "under 2%")
    share("idle_full_cpu", 10, "CPU at the idle title, full screen " value["idle_full_size"], "under 10%")
    share("typing_rest_cpu", 2, "Typing screen, no key pressed (window)", "under 2%")
    ms("idle_full_p99", 8, "Frame work p99 at the idle title, full screen", "under 8 ms")
    share("idle_full_gl_cpu", 10, "The same through OpenGL (Mesa on the CPU): CPU", "under 10%")
    ms("idle_full_gl_p99", 8, "The same through OpenGL: frame work p99", "under 8 ms")
    shown("busy_full_cpu", "%", "Busy title (focus moving), full screen: CPU")
    ms("busy_full_p99", 8, "Busy title, full screen: frame work p99", "under 8 ms")
    shown("busy_full_gl_cpu", "%", "Busy title through OpenGL: CPU")
    ms("busy_full_gl_p99", 8, "Busy title through OpenGL: frame work p99", "under 8 ms")
    if ("startup" in value)
        row("Start-up, exec to first drawing, beside a bare SDL2 window",
            sprintf("%.1f vs %.1f ms (%.2fx)", value["startup"], extra["startup"], value["startup"] / extra["startup"]),
            "at most 1.5x", value["startup"] / extra["startup"] <= 1.5 ? "yes" : "no")
    else row("Start-up, exec to first drawing, beside a bare SDL2 window", "not measured", "at most 1.5x", "-")
    ms("key_p99", 30, "Key to screen, p99", "within two frames (30 ms)")
    if ("handover_frames" in value)
        row("Hand-over, key to the next screen, most frames", sprintf("%d", value["handover_frames"]),
            "within two frames", value["handover_frames"] <= 2 && value["handover_frames"] > 0 ? "yes" : "no")
    else row("Hand-over, key to the next screen, most frames", "not measured", "within two frames", "-")
    ms("miss_p99", 30, "Miss flash to screen, p99", "within two frames (30 ms)")
    if ("miss_frames" in value)
        row("Miss flash: frames from the key, worst", sprintf("%d", value["miss_frames"]),
            "the frame after the key (1)", value["miss_frames"] <= 1 ? "yes" : "no")
    else row("Miss flash: frames from the key, worst", "not measured", "the frame after the key (1)", "-")
    ms("loaded_select", 500, "Busy machine: title to the stage select, worst", "on screen within 0.5 s")
    ms("loaded_preview", 500, "Busy machine: stage select preview change, worst", "on screen within 0.5 s")
    ms("loaded_page", 500, "Busy machine: scene page turn, worst", "on screen within 0.5 s")
    ms("loaded_frame", 100, "Busy machine: longest frame's work", "under 100 ms")
    ms("music_silence_ms", 15, "Music change: longest silence", "next frame (under 15 ms)")
    if ("music_step_change" in value)
        row("Music change: largest step (click)",
            sprintf("%d (either track alone %d)", value["music_step_change"], value["music_step_music"]),
            "no larger than either track's own", value["music_step_change"] <= value["music_step_music"] ? "yes" : "no")
    else row("Music change: largest step (click)", "not measured", "no larger than either track's own", "-")
}
