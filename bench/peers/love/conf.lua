-- The stress scene's window: 450 x 800, no vsync (the frame's own cost is measured), no sound.
function love.conf(t)
    t.window.title = "stress"
    t.window.width = 450
    t.window.height = 800
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
