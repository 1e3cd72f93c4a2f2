---@meta
-- Editor annotations generated from the reflection registry; do not edit.

function StartCoroutine(...) end
function WaitForSeconds(...) end
function WaitForFixedUpdate(...) end
function WaitForEndOfFrame(...) end
function Yield(...) end
function StopCoroutine(...) end
function WrapLuaCoroutine(...) end

---@class AdTimingSdk : MonoBehaviour
---@field Instance AdTimingSdk
---@field appKeyAndroid string
---@field appKeyIos string
---@field bannerPidAndroid string
---@field bannerPidIos string
AdTimingSdk = {}
---@return boolean
function AdTimingSdk:IsInterstitialReady() end
---@return boolean
function AdTimingSdk:IsRewardedVideoReady() end
function AdTimingSdk:LoadAndShowBanner() end
function AdTimingSdk:ShowInterstitial() end
function AdTimingSdk:ShowRewardedVideo() end
function AdTimingSdk:setGdprFalse() end
function AdTimingSdk:setGdprTrue() end

---@class AndroidPaySDK
AndroidPaySDK = {}
---@param a1 string
---@param a2 string
function AndroidPaySDK.AndroidSDK(a1, a2) end
---@param a1 string
function AndroidPaySDK.GooglePay(a1) end
---@param a1 string
function AndroidPaySDK.GooglePayEnd(a1) end
function AndroidPaySDK.GoogleSignIn() end
function AndroidPaySDK.GoogleSignOut() end
function AndroidPaySDK.InitGooglePay() end
---@param a1 string
function AndroidPaySDK.InitGoogleSignIn(a1) end
function AndroidPaySDK.QueryPurchases() end
---@param a1 string
function AndroidPaySDK.SharePhotoToFaceBook(a1) end
---@param a1 string
function AndroidPaySDK.handlePurchaseToOrderId(a1) end

---@class AnimationCallLua : MonoBehaviour
---@field anim Component
AnimationCallLua = {}
---@param a1 string
function AnimationCallLua:Event(a1) end
---@param a1 string
function AnimationCallLua:EventObj(a1) end

--- Keyframed curves and events, loaded from a bundle
---@class AnimationClip : Object
---@field frameRate number Keys per second it was made at
---@field isLooping boolean Whether it starts over (or turns back) at its end
---@field length number Length of one pass in seconds
---@field wrapMode integer What it does at its end
AnimationClip = {}

--- Plays an animator controller's states on its object
---@class Animator : Behaviour
---@field currentNormalizedTime number Passes of the current state's clip played so far
---@field currentStateName string The state playing (the source during a cross-fade)
---@field runtimeAnimatorController AnimatorController The controller it runs; setting one starts over in its default state
---@field speed number How fast time runs for it (1: real time)
Animator = {}
--- A bool parameter's value
---@param name string
---@return boolean
function Animator:GetBool(name) end
--- A float parameter's value
---@param name string
---@return number
function Animator:GetFloat(name) end
--- An int parameter's value
---@param name string
---@return integer
function Animator:GetInteger(name) end
--- Whether a cross-fade is running (one layer only)
---@param layer integer
---@return boolean
function Animator:IsInTransition(layer) end
--- Jumps to the start of a state
---@param stateName string
function Animator:Play(stateName) end
--- Jumps to the start of a state (one layer only)
---@param stateName string
---@param layer integer
function Animator:Play(stateName, layer) end
--- Jumps to a point (0..1) of a state
---@param stateName string
---@param layer integer
---@param normalizedTime number
function Animator:Play(stateName, layer, normalizedTime) end
--- Finds the animated objects again after the hierarchy changed
function Animator:Rebind() end
--- Clears a trigger that no transition has used
---@param name string
function Animator:ResetTrigger(name) end
--- Sets a bool parameter
---@param name string
---@param value boolean
function Animator:SetBool(name, value) end
--- Sets a float parameter
---@param name string
---@param value number
function Animator:SetFloat(name, value) end
--- Sets an int parameter
---@param name string
---@param value integer
function Animator:SetInteger(name, value) end
--- Sets a trigger; the transition that uses it clears it
---@param name string
function Animator:SetTrigger(name) end
--- Advances the animation by this many seconds now
---@param deltaTime number
function Animator:Update(deltaTime) end

--- States with clips, parameters and transitions for an Animator
---@class AnimatorController : Object
AnimatorController = {}

---@class AnySDKInit : MonoBehaviour
---@field Instance AnySDKInit
AnySDKInit = {}
---@return string
function AnySDKInit:GetChannelID() end
function AnySDKInit:HideToolBar() end
---@return boolean
function AnySDKInit:IsSupportExitFunc() end
---@param a1 string
---@param a2 string
function AnySDKInit:LoginGame(a1, a2) end
function AnySDKInit:LoginOut() end
---@param a1 string
---@param a2 string
---@param a3 string
function AnySDKInit:PayGoods(a1, a2, a3) end
function AnySDKInit:ShowToolBar() end
function AnySDKInit:SwitchAccount() end
---@param a1 string
function AnySDKInit:UserExternalCall(a1) end
function AnySDKInit:realNameRegister() end
---@param a1 string
---@param a2 string
function AnySDKInit:submitLoginGameRole(a1, a2) end

--- The shell's settings: debug level, content names, server addresses and versions
---@class AppConst
---@field AdUrl string The advertising URL, decrypted from the configuration
---@field AppName string The application's name; lower-cased, it names the data folder
---@field AppPrefix string The first AppName and "_": the prefix of saved volume keys
---@field AssetDir string The packaged content folder's name on desktop and in the editor
---@field BulidSvnVer string The build's revision label; from the packaged system file
---@field Channel_id_CS string The distribution channel id; from the packaged system file
---@field CommonSoundBundleName string The shared sound bundle's name
---@field ConfigUrl string The web configuration's URL; from the packaged system file
---@field CurVersion string The installed package's version; from the packaged system file
---@field DebugAddress string The debug console's connect address when ip.txt gives none
---@field DebugMode integer Developer level: 0 shipped behaviour, above 0 the developer paths
---@field DownloadUrl string Where a new installation package is fetched; from the web configuration
---@field FrameworkRoot string The application data folder and "/" AppName
---@field GameFrameRate integer The frame rate set when the game manager starts
---@field Global_UI string The name of the panel manager's global UI object
---@field Key string The key of the web configuration's encrypted addresses; from the configuration
---@field LoadAssetBundlePath string Kept for scripts; the shell does not read it
---@field LoginUrl1 string Login service URL 1, decrypted from the configuration
---@field LoginUrl2 string Login service URL 2, decrypted from the configuration
---@field LoginUrl3 string Login service URL 3, decrypted from the configuration
---@field LoginUrl4 string Login service URL 4, decrypted from the configuration
---@field LoginUrl5 string Login service URL 5, decrypted from the configuration
---@field LoginUrl6 string Login service URL 6, decrypted from the configuration
---@field LuaBundleMode boolean Scripts load from script bundles when true (the start-up sets it)
---@field LuaByteMode boolean Kept for scripts; the shell does not read it
---@field LuaTempDir string Kept for scripts; the shell does not read it
---@field MianAssetBundleInfo string The main (hall) content's package name; from the web configuration
---@field MianCtrlName string The main content's controller name; from the web configuration
---@field SocketAddress string Kept for scripts; the shell does not read it
---@field SocketPort integer Kept for scripts; the shell does not read it
---@field SoundBundleName string The sound bundle's name
---@field TimerInterval integer The timer interval constant, 1
---@field UpdateMode boolean Whether the hot update runs; from the web configuration
---@field UserId string Kept for scripts; the shell does not read it
---@field VerUrl string Version and notice text for scripts; from the web configuration
---@field WebUrl string The main content's primary base URL
---@field WebUrl1 string The main content's first backup base URL
---@field WebUrl2 string The main content's second backup base URL
---@field gameLuauseStr1 string The first backup URL as the configuration gives it
---@field gameLuauseStr2 string The second backup URL as the configuration gives it
---@field isDownLoadSource boolean True while resource files are downloading
---@field isNeedToDown boolean Set while a new installation package is offered
---@field luaAsset string The debug console's script-bundle URL; from the web configuration
---@field luaAssetSha256 string SHA-256 (hex) the chunk at luaAsset must have to run; from the web configuration's LuaAssetSha256 setting
AppConst = {}

--- The running application: platform, folders, frame rate and quitting
---@class Application
---@field companyName string The company's name
---@field dataPath string The folder of the application's own data
---@field identifier string The application's bundle identifier
---@field internetReachability integer How the device reaches the network, as a NetworkReachability value
---@field isEditor boolean Whether it runs in the editor profile
---@field isMobilePlatform boolean Whether the platform is a phone or tablet
---@field isPlaying boolean Whether the player is running
---@field persistentDataPath string The writable folder kept between runs (downloads, saved files)
---@field platform integer The platform it runs on, as a RuntimePlatform number
---@field productName string The product's name
---@field streamingAssetsPath string The read-only folder of files shipped with the application
---@field systemLanguage integer The device's language, as a SystemLanguage number
---@field targetFrameRate integer The frames per second the loop aims for
---@field temporaryCachePath string A writable folder for files that may be cleared
---@field version string The application's version text
---@field logMessageReceived any event: Every console message (text, stack trace, LogType), on the main thread
Application = {}
--- Opens an address in the device's browser
---@param url string
function Application.OpenURL(url) end
--- Quits the application (ignored in the editor)
function Application.Quit() end
--- Quits the application with this exit code (ignored in the editor)
---@param exitCode integer
function Application.Quit(exitCode) end

--- A loaded bundle of assets, read by asset name
---@class AssetBundle : Object
AssetBundle = {}
--- Whether the bundle has an asset of this name
---@param name string
---@return boolean
function AssetBundle:Contains(name) end
--- The names of every asset in the bundle
---@return table
function AssetBundle:GetAllAssetNames() end
--- Every asset in the bundle
---@return table
function AssetBundle:LoadAllAssets() end
--- Every asset of this class in the bundle
---@param type string
---@return table
function AssetBundle:LoadAllAssets(type) end
--- Starts loading every asset of the bundle in the background
---@return AssetBundleRequest
function AssetBundle:LoadAllAssetsAsync() end
--- Starts loading every asset of this class in the background
---@param type string
---@return AssetBundleRequest
function AssetBundle:LoadAllAssetsAsync(type) end
--- The asset of this name, or nil
---@param name string
---@return Object
function AssetBundle:LoadAsset(name) end
--- The asset of this name and class ("Sprite", "GameObject"), or nil
---@param name string
---@param type string
---@return Object
function AssetBundle:LoadAsset(name, type) end
--- Starts loading the asset of this name in the background
---@param name string
---@return AssetBundleRequest
function AssetBundle:LoadAssetAsync(name) end
--- Starts loading the asset of this name and class in the background
---@param name string
---@param type string
---@return AssetBundleRequest
function AssetBundle:LoadAssetAsync(name, type) end
--- A bundle from its bytes, or nil when they are not one
---@param bytes string
---@return AssetBundle
function AssetBundle.LoadFromMemory(bytes) end
--- Starts opening a bundle from its bytes in the background
---@param bytes string
---@return AssetBundleCreateRequest
function AssetBundle.LoadFromMemoryAsync(bytes) end
--- Closes the bundle; with true, also destroys every asset loaded from it
---@param unloadAllLoadedObjects boolean
function AssetBundle:Unload(unloadAllLoadedObjects) end

--- A bundle being loaded: yield it in a routine until isDone
---@class AssetBundleCreateRequest : Object
---@field assetBundle AssetBundle The loaded bundle, or nil until done or when it failed
---@field isDone boolean Whether the load has finished
---@field progress number How far the load is, 0 to 1
AssetBundleCreateRequest = {}

--- Assets being loaded from a bundle: yield it in a routine until isDone
---@class AssetBundleRequest : Object
---@field allAssets table Every asset loaded, in bundle order, once done
---@field asset Object The loaded asset (the first of several), or nil until done or when absent
---@field isDone boolean Whether every asset of the request has loaded
---@field progress number The share of the assets loaded so far, 0 to 1
AssetBundleRequest = {}

--- A scene load: yield it in a routine until isDone
---@class AsyncOperation : Object
---@field allowSceneActivation boolean False holds the built scene back at 0.9 until set true again
---@field isDone boolean Whether the load has ended
---@field progress number How far the load is, 0 to 1; 0.9 while waiting for activation
AsyncOperation = {}

--- A sound loaded from a bundle or the resources
---@class AudioClip : Object
---@field channels integer How many channels it has
---@field frequency integer Samples per second
---@field length number Length in seconds
---@field samples integer Samples per channel
AudioClip = {}

---@class AudioListener : Behaviour
---@field pause boolean
---@field volume number
AudioListener = {}

---@class AudioSource : Behaviour
---@field clip AudioClip
---@field isPlaying boolean
---@field loop boolean
---@field mute boolean
---@field pitch number
---@field playOnAwake boolean
---@field time number
---@field timeSamples integer
---@field volume number
AudioSource = {}
function AudioSource:Pause() end
function AudioSource:Play() end
---@param a1 AudioClip
---@param a2 Vector3
function AudioSource.PlayClipAtPoint(a1, a2) end
---@param a1 AudioClip
---@param a2 Vector3
---@param a3 number
function AudioSource.PlayClipAtPoint(a1, a2, a3) end
---@param a1 number
function AudioSource:PlayDelayed(a1) end
---@param a1 AudioClip
function AudioSource:PlayOneShot(a1) end
---@param a1 AudioClip
---@param a2 number
function AudioSource:PlayOneShot(a1, a2) end
function AudioSource:Stop() end
function AudioSource:UnPause() end

--- The data of a move event (arrow keys)
---@class AxisEventData : BaseEventData
---@field moveDir integer The move direction: 0 left, 1 up, 2 right, 3 down, 4 none
---@field moveVector Vector2 The raw move direction
AxisEventData = {}

--- Base of the shell's managers and views
---@class Base : MonoBehaviour
Base = {}

--- The data of a UI event
---@class BaseEventData : Object
---@field selectedObject GameObject The selected object
---@field used boolean Whether a handler has used the event
BaseEventData = {}
--- Marks the event as used
function BaseEventData:Use() end

--- Base of the effects that rewrite a UI graphic's mesh
---@class BaseMeshEffect : UIBehaviour
---@field graphic Graphic The graphic on the same object whose mesh it rewrites
BaseMeshEffect = {}

--- A component that can be switched on and off
---@class Behaviour : Component
---@field enabled boolean Whether the component runs its updates and callbacks
---@field isActiveAndEnabled boolean Enabled and on an object active in the hierarchy
Behaviour = {}

---@class BehaviourHelper : MonoBehaviour
---@field collEnterFunc function
---@field collExitFunc function
---@field collStayFunc function
---@field fixedUpdateFunc function
---@field lateUpdateFunc function
---@field updateFunc function
BehaviourHelper = {}
---@param a1 function
function BehaviourHelper:AddCollEnterFunc(a1) end
---@param a1 function
function BehaviourHelper:AddCollExitFunc(a1) end
---@param a1 function
function BehaviourHelper:AddCollStayFunc(a1) end
---@param a1 function
function BehaviourHelper:AddFixedUpdateFunc(a1) end
---@param a1 function
function BehaviourHelper:AddLateUpdateFunc(a1) end
---@param a1 function
function BehaviourHelper:AddUpdateFunc(a1) end
function BehaviourHelper:OnDestroy() end
function BehaviourHelper:RemoveEnterFunc() end
function BehaviourHelper:RemoveExitFunc() end
function BehaviourHelper:RemoveFixedUpdateFunc() end
function BehaviourHelper:RemoveLateUpdateFunc() end
function BehaviourHelper:RemoveStayFunc() end
function BehaviourHelper:RemoveUpdateFunc() end

---@class BoxCollider : Collider
---@field size Vector3
BoxCollider = {}

---@class BoxCollider2D : Collider2D
---@field size Vector2
BoxCollider2D = {}

---@class BravaAbroadSDK
BravaAbroadSDK = {}
function BravaAbroadSDK.AchievedLevel() end
function BravaAbroadSDK.Added2Cart() end
function BravaAbroadSDK.AddedPaymentInfo() end
function BravaAbroadSDK.AppPurchaseDailySale() end
function BravaAbroadSDK.AutoLogin() end
function BravaAbroadSDK.BindFacebook() end
function BravaAbroadSDK.BindGoogle() end
---@param a1 string
function BravaAbroadSDK.BravaPay(a1) end
function BravaAbroadSDK.CompletedRegistration() end
function BravaAbroadSDK.CompletedTutorial() end
function BravaAbroadSDK.Contact() end
function BravaAbroadSDK.FacebookLogin() end
function BravaAbroadSDK.GoogleLogin() end
function BravaAbroadSDK.InitiatedCheckout() end
function BravaAbroadSDK.LevelThirty() end
function BravaAbroadSDK.LoginFifthCollect() end
function BravaAbroadSDK.Logout() end
---@param a1 string
function BravaAbroadSDK.Purchased(a1) end
---@param a1 string
function BravaAbroadSDK.Rated(a1) end
function BravaAbroadSDK.Searched() end
function BravaAbroadSDK.SpentCredits() end
function BravaAbroadSDK.TrackCreateRole() end
function BravaAbroadSDK.TrackLevelUp() end
function BravaAbroadSDK.TrackRoleLogin() end
function BravaAbroadSDK.TrackSelectServer() end
function BravaAbroadSDK.TrackUserLogin() end
function BravaAbroadSDK.TrackUserLoginError() end
function BravaAbroadSDK.UnlockedAchievement() end
function BravaAbroadSDK.ViewedContent() end

---@class BravaAbroadSDKCallback : MonoBehaviour
BravaAbroadSDKCallback = {}

--- A control that calls its listeners when clicked
---@class Button : Selectable
---@field m_OnClick table Template listeners [[object, "Method", arg?], ...]: methods in the same tree, called on click with arg
---@field onClick any event: Called when clicked; Remove clears every listener added at run time
Button = {}
--- Clicks it, as a pointer would
function Button:Press() end

--- Reports its object's drags to GlobalListener (OnBeginDrag, OnDrag, OnDrop, OnEndDrag)
---@class ButtonDragHandle : MonoBehaviour
ButtonDragHandle = {}

--- Raises onLongPress after a press is held, and again while held when repeating
---@class ButtonLongPress : UIBehaviour
---@field holdTime number Seconds a press must be held
---@field isRepeat boolean Whether it raises again while held
---@field repeatRate number Seconds between repeated raises
---@field onLongPress any event: Called when the press has been held long enough
ButtonLongPress = {}

--- Raises onLongPress the moment a press starts on its object
---@class ButtonPressDown : UIBehaviour
---@field onLongPress any event: Called when a press starts
ButtonPressDown = {}

--- Raises onLongPress when a press that started on its object ends
---@class ButtonPressUp : UIBehaviour
---@field onLongPress any event: Called when the press ends, wherever the pointer is
ButtonPressUp = {}

--- A message body: writes and reads integers, numbers, strings and byte blocks in order
---@class ByteBuffer : Object
ByteBuffer = {}
--- A reading buffer over a copy of everything written
---@return ByteBuffer
function ByteBuffer:Clone() end
--- Closes the buffer; using it afterwards raises an error
function ByteBuffer:Close() end
--- Kept for scripts: writes reach the buffer at once
function ByteBuffer:Flush() end
--- Reads a byte block with a 4-byte length, as a Lua string
---@return any
function ByteBuffer:ReadBuffer() end
--- Reads one byte
---@return integer
function ByteBuffer:ReadByte() end
--- Reads a byte block with a 4-byte length
---@return string
function ByteBuffer:ReadBytes() end
--- Reads an 8-byte double
---@return number
function ByteBuffer:ReadDouble() end
--- Reads a 4-byte float
---@return number
function ByteBuffer:ReadFloat() end
--- Reads a 32-bit integer
---@return integer
function ByteBuffer:ReadInt() end
--- Reads a 64-bit integer as a Lua number (exact up to 2^53)
---@return integer
function ByteBuffer:ReadLong() end
--- Reads a 16-bit integer
---@return integer
function ByteBuffer:ReadShort() end
--- Reads a text with a 2-byte length
---@return string
function ByteBuffer:ReadString() end
--- Everything written, whatever the position
---@return string
function ByteBuffer:ToBytes() end
--- Writes a Lua string's bytes as a byte block with a 4-byte length
---@param v string
function ByteBuffer:WriteBuffer(v) end
--- Writes the low 8 bits
---@param v integer
function ByteBuffer:WriteByte(v) end
--- Writes a byte block with a 4-byte length
---@param v string
function ByteBuffer:WriteBytes(v) end
--- Writes an 8-byte double, big-endian
---@param v number
function ByteBuffer:WriteDouble(v) end
--- Writes a 4-byte float, big-endian
---@param v number
function ByteBuffer:WriteFloat(v) end
--- Writes the low 32 bits, little-endian
---@param v integer
function ByteBuffer:WriteInt(v) end
--- Writes a signed 64-bit integer, little-endian, exactly
---@param v integer
function ByteBuffer:WriteLong(v) end
--- Writes a signed 64-bit integer given as decimal text
---@param v string
function ByteBuffer:WriteLong(v) end
--- Writes the low 16 bits, little-endian
---@param v integer
function ByteBuffer:WriteShort(v) end
--- Writes a text with a 2-byte length (at most 32767 bytes)
---@param v string
function ByteBuffer:WriteString(v) end

---@class Camera : Behaviour
---@field allCameras table
---@field allCamerasCount integer
---@field aspect number
---@field backgroundColor Color
---@field clearFlags integer
---@field cullingMask integer
---@field depth number
---@field farClipPlane number
---@field fieldOfView number
---@field main Camera
---@field nearClipPlane number
---@field orthographic boolean
---@field orthographicSize number
---@field pixelHeight integer
---@field pixelRect Rect
---@field pixelWidth integer
---@field rect Rect
Camera = {}
---@param a1 Vector3
---@return table
function Camera:ScreenPointToRay(a1) end
---@param a1 Vector3
---@return Vector3
function Camera:ScreenToWorldPoint(a1) end
---@param a1 Vector3
---@return Vector3
function Camera:ViewportToWorldPoint(a1) end
---@param a1 Vector3
---@return Vector3
function Camera:WorldToScreenPoint(a1) end
---@param a1 Vector3
---@return Vector3
function Camera:WorldToViewportPoint(a1) end

--- Touch camera rig: orbit, twist, pinch zoom, bounded pan, picking
---@class CameraControl : MonoBehaviour
---@field Angle number Orbit angle in degrees
---@field AutoRotation number Degrees of automatic orbit per frame; 0 off
---@field Center Vector3 The point orbited
---@field Radius number Distance of the base from the centre
---@field camera Camera The rig's camera; its parent is the pan node
---@field cameraZoom boolean Whether pinching zooms
---@field currentZoom number The camera's target local z
---@field maxPosX number Greatest local x of the pan node
---@field maxPosZ number Greatest local z of the pan node
---@field maxRadius number Farthest the camera goes along its z
---@field minPosX number Least local x of the pan node
---@field minPosZ number Least local z of the pan node
---@field minRadius number Nearest the camera comes along its z
---@field panning boolean Whether one finger pans
---@field rotate boolean Whether a two-finger twist orbits
---@field rotateOneTouch boolean Whether one finger orbits (pinch zoom needs it too)
---@field speedPan number Pan speed
---@field speedRotation number Degrees of orbit per pixel of movement
---@field speedZoom number Zoom speed
CameraControl = {}
--- Sets the function that receives picked objects
---@param lua function
function CameraControl:AddRaycastFunc(lua) end
--- Turns zoom, panning and twist rotation on or off together
---@param ctrl boolean
function CameraControl:CtrlCamera(ctrl) end
--- Clears the picking function
function CameraControl:RemoveRaycastFunc() end
--- Picks the object under the mouse and hands it to the picking function
function CameraControl:ShootRaycast() end

--- The root of a UI tree: draws its elements and takes pointer input
---@class Canvas : UIBehaviour
---@field isRootCanvas boolean Whether no canvas is above it
---@field overrideSorting boolean A nested canvas sorts by its own order instead of its parent's
---@field pixelPerfect boolean Snaps elements to whole pixels
---@field planeDistance number How far in front of its camera a camera canvas stands
---@field referencePixelsPerUnit number Sprite pixels per unit at which sprites show at their size
---@field renderMode integer Where it draws, a RenderMode value
---@field rootCanvas Canvas The topmost canvas above it, or itself
---@field scaleFactor number The scale applied to the whole canvas
---@field sortingOrder integer Its drawing order among canvases: higher draws on top
---@field worldCamera Camera The camera a screen-space camera canvas draws and takes input through
Canvas = {}

--- Fades, disables or lets pointers through a whole UI subtree at once
---@class CanvasGroup : UIBehaviour
---@field alpha number Multiplies the alpha of every graphic below it, 0 to 1
---@field blocksRaycasts boolean Whether the graphics below it catch pointers; off lets them through
---@field ignoreParentGroups boolean Whether the groups above it are left out of its settings
---@field interactable boolean Whether the controls below it take input
CanvasGroup = {}

--- Sizes a canvas for the screen: constant pixels or a reference resolution
---@class CanvasScaler : UIBehaviour
---@field matchWidthOrHeight number Matches the width (0), the height (1) or a blend between
---@field referencePixelsPerUnit number Sprite pixels per unit at which sprites show at their size
---@field referenceResolution Vector2 The resolution the UI was laid out for, in ScaleWithScreenSize mode
---@field scaleFactor number The scale in ConstantPixelSize mode
---@field screenMatchMode integer How the width and height are weighed against the reference
---@field uiScaleMode integer How it scales, a CanvasScaler.ScaleMode value
CanvasScaler = {}

---@class CapsuleCollider : Collider
---@field direction integer
---@field height number
---@field radius number
CapsuleCollider = {}

---@class CircleCollider2D : Collider2D
---@field radius number
CircleCollider2D = {}

--- Shadow copies on rings around the graphic
---@class CircleOutline : ModifiedShadow
---@field circleCount integer How many rings, at least 1
---@field firstSample integer Copies on the innermost ring, at least 2
---@field m_circleCount integer The stored ring count (as circleCount)
---@field m_firstSample integer The stored first ring's copies (as firstSample)
---@field m_sampleIncrement integer The stored copies added per ring (as sampleIncrement)
---@field sampleIncrement integer Copies each ring adds to the one inside it, at least 1
CircleOutline = {}

CircularScrollView = {}

--- A pooled list: objects only for the cells in view, filled by a callback
---@class CircularScrollView.UICircularScrollView : MonoBehaviour
---@field m_CellObject GameObject The cell template (else the content's first child)
---@field m_Direction integer The scroll axis, an e_Direction value
---@field m_IsClearList boolean ShowList re-binds every cell
---@field m_IsShowArrow boolean Stored; the arrows follow the content
---@field m_PointingEndArrow GameObject Shown while content lies after the view
---@field m_PointingFirstArrow GameObject Shown while content lies before the view
---@field m_Row integer Cells per row (vertical) or column (horizontal)
---@field m_Spacing number Gap between cells
CircularScrollView.UICircularScrollView = {}
--- Drops the callbacks
function CircularScrollView.UICircularScrollView:DisposeAll() end
--- Sets the fill callback (cell object, 1-based index); sets up once
---@param callBack function
function CircularScrollView.UICircularScrollView:Init(callBack) end
--- Sets the fill callback (cell object, 1-based index); sets up once
---@param callBack function
---@param onClickCallBack function
function CircularScrollView.UICircularScrollView:Init(callBack, onClickCallBack) end
--- Sets the fill callback (cell object, 1-based index); sets up once
---@param callBack function
---@param onClickCallBack function
---@param onButtonClickCallBack function
function CircularScrollView.UICircularScrollView:Init(callBack, onClickCallBack, onButtonClickCallBack) end
--- Does nothing
---@param eventData any
function CircularScrollView.UICircularScrollView:OnBeginDrag(eventData) end
--- Does nothing
---@param cell any
function CircularScrollView.UICircularScrollView:OnClickCell(cell) end
--- Does nothing
---@param cell any
function CircularScrollView.UICircularScrollView:OnClickExpand(cell) end
--- Does nothing
---@param eventData any
function CircularScrollView.UICircularScrollView:OnDrag(eventData) end
--- Does nothing
---@param eventData any
function CircularScrollView.UICircularScrollView:OnEndDrag(eventData) end
--- Does nothing
---@param index integer
function CircularScrollView.UICircularScrollView:SetToPageIndex(index) end
--- Shows a list of num cells
---@param num integer
function CircularScrollView.UICircularScrollView:ShowList(num) end
--- Accepted and ignored
---@param text string
function CircularScrollView.UICircularScrollView:ShowList(text) end
--- Calls the fill callback for one cell (1-based)
---@param index integer
function CircularScrollView.UICircularScrollView:UpdateCell(index) end
--- Calls the fill callback for every cell in view
function CircularScrollView.UICircularScrollView:UpdateList() end
--- Re-reads the viewport size
function CircularScrollView.UICircularScrollView:UpdateSize() end

---@class Collider : Behaviour
---@field attachedRigidbody Rigidbody
---@field center Vector3
---@field isTrigger boolean
Collider = {}

---@class Collider2D : Behaviour
---@field attachedRigidbody Rigidbody2D
---@field bounciness number
---@field density number
---@field friction number
---@field isTrigger boolean
---@field offset Vector2
Collider2D = {}
---@param a1 Vector2
---@return boolean
function Collider2D:OverlapPoint(a1) end

---@class CollisionHelper : View
---@field collEnterFunc function
---@field collExitFunc function
---@field collStayFunc function
---@field fixedUpdateFunc function
---@field lateUpdateFunc function
---@field updateFunc function
CollisionHelper = {}
---@param a1 function
function CollisionHelper:AddCollEnterFunc(a1) end
---@param a1 function
function CollisionHelper:AddCollExitFunc(a1) end
---@param a1 function
function CollisionHelper:AddCollStayFunc(a1) end
---@param a1 function
function CollisionHelper:AddFixedUpdateFunc(a1) end
---@param a1 function
function CollisionHelper:AddLateUpdateFunc(a1) end
---@param a1 function
function CollisionHelper:AddUpdateFunc(a1) end
function CollisionHelper:OnDestroy() end
function CollisionHelper:RemoveEnterFunc() end
function CollisionHelper:RemoveExitFunc() end
function CollisionHelper:RemoveFixedUpdateFunc() end
function CollisionHelper:RemoveLateUpdateFunc() end
function CollisionHelper:RemoveStayFunc() end
function CollisionHelper:RemoveUpdateFunc() end

--- A part attached to a game object, giving it data or behaviour
---@class Component : Object
---@field gameObject GameObject The object this component is attached to
---@field tag string The tag of the object this component is attached to
---@field transform Transform The Transform of the object this component is attached to
Component = {}
--- Whether the object's tag is this one
---@param tag string
---@return boolean
function Component:CompareTag(tag) end
--- The component of that class on the same object, or nil
---@param type string
---@return Component
function Component:GetComponent(type) end
--- Calls the named method on every component of the object that has it, with one text argument; true when one took it
---@param method string
---@param value string
---@return boolean
function Component:SendMessage(method, value) end
--- Stops every routine this component started
function Component:StopAllCoroutines() end

--- Sizes its own rectangle to what its layout elements ask for
---@class ContentSizeFitter : UIBehaviour
---@field horizontalFit integer How the width fits, a ContentSizeFitter.FitMode value
---@field verticalFit integer How the height fits, a ContentSizeFitter.FitMode value
ContentSizeFitter = {}
--- Fits the width now
function ContentSizeFitter:SetLayoutHorizontal() end
--- Fits the height now
function ContentSizeFitter:SetLayoutVertical() end

--- QR-code images
---@class CreateQR
CreateQR = {}
--- Shows the code of url in the raw image at this size
---@param image RawImage
---@param url string
---@param width integer
---@param height integer
function CreateQR.CreateQr(image, url, width, height) end
--- The code as one ARGB number per pixel, rows from the bottom
---@param textForEncoding string
---@param width integer
---@param height integer
---@return table
function CreateQR.Encode(textForEncoding, width, height) end

--- A list or grid of items in a scroll view that re-uses its item objects
---@class DataGrid : MonoBehaviour
---@field ItemCell GameObject The item template
---@field MaxLength integer Sets maxLength and refreshes
---@field autoSelectFirst boolean Re-used items get their toggle set from the selection
---@field horizonPos number The scroll view's horizontal position, 0 left to 1 right
---@field maxLength integer Number of data items (used at the next refresh)
---@field useClickEvent boolean Items report clicks, which select them
---@field useLoopItems boolean Loop mode: only the item objects in view, re-bound while scrolling
---@field verticalPos number The scroll view's vertical position, 0 bottom to 1 top
DataGrid = {}
--- Sets the function called with the selected data index
---@param luac function
function DataGrid:AddOnItemSelectedFunc(luac) end
--- Switches the item object at a list position on or off
---@param index integer
---@param isEnable boolean
function DataGrid:Enable(index, isEnable) end
--- Scrolls to the start (true) or the end (false)
---@param top boolean
function DataGrid:ResetScrollPosition(top) end
--- Scrolls a data index into view; out of range: to the end
---@param index integer
function DataGrid:ResetScrollPosition(index) end
--- Selects a data index and refreshes
---@param index integer
function DataGrid:Select(index) end
--- The selected data index
---@return integer
function DataGrid:SelectedData() end
--- Accepted and ignored
---@param sound string
function DataGrid:SetItemClickSound(sound) end
--- Makes an object (deactivated) the item template
---@param goItemRender GameObject
function DataGrid:SetItemRender(goItemRender) end
--- Refreshes the items and margins
function DataGrid:UpdateView() end
--- The item objects' ItemRenders in display order
---@return table
function DataGrid:getItemRenders() end

--- The console: log lines at each level
---@class Debug
Debug = {}
--- Logs a value (text as it is, others readable)
---@param message any
function Debug.Log(message) end
--- Logs a value as an error
---@param message any
function Debug.LogError(message) end
--- Logs a value as an exception
---@param message any
function Debug.LogException(message) end
--- Logs a value as a warning
---@param message any
function Debug.LogWarning(message) end

--- The file log: one file per level and run, with optional console echo
---@class DebugLog
---@field fileName string The base name of this run's files, fixed at the first write
---@field formatData string The time format of line stamps and file names
---@field isShowError boolean Whether errors echo to the console
---@field isShowLog boolean Whether log, debug and look lines echo to the console
---@field isShowWarning boolean Whether warnings echo to the console
---@field isWriteError boolean Whether errors are written to file
---@field isWriteLog boolean Whether log, debug and look lines are written to file
---@field isWriteWarning boolean Whether warnings are written to file
---@field logPath string The folder of the log files
DebugLog = {}
--- Appends a line to the file path//name, creating it
---@param path string
---@param name string
---@param info string
function DebugLog.CreateFile(path, name, info) end
--- Writes a log line
---@param str string
function DebugLog.Log(str) end
--- Writes a debug line
---@param str string
function DebugLog.LogDebug(str) end
--- Writes a look line (in the debug file)
---@param str string
function DebugLog.LogDebugLook(str) end
--- Writes an error line
---@param str string
function DebugLog.LogError(str) end
--- Writes a warning line
---@param str string
function DebugLog.LogWarning(str) end
--- Switches writing warnings and log lines to file
---@param printBol boolean
function DebugLog.PrintLogToFile(printBol) end
--- Switches the console echo of every level (always on in the editor or debug mode)
---@param show boolean
function DebugLog.ShowLog(show) end

--- The on-screen debug console (the DebugShow manager)
---@class DebugLogShow : MonoBehaviour
---@field debug boolean Whether the overlay is open
---@field tips string The messages shown
DebugLogShow = {}

--- Downloads a new app package and hands it to the package installer
---@class DownProject : MonoBehaviour
---@field file_SaveUrl string Where the package is saved
---@field text1 Text The status text the download writes to
---@field text2 Text Not used
---@field text3 Text Not used
DownProject = {}
--- Downloads the package from the URL and installs it (always retrying)
---@param downFileUrl string
---@param packageName string
---@param bReTry boolean
function DownProject:Begin(downFileUrl, packageName, bReTry) end
--- Starts the installer for the file; false when it cannot
---@param path string
---@param bReTry boolean
---@return boolean
function DownProject:InstallAPK(path, bReTry) end
--- Installs the package already in the persistent data folder
---@param packageName string
---@param bReTry boolean
function DownProject:Setup(packageName, bReTry) end

--- The game catalogue of the web configuration: the main content and one entry per game
---@class DownloadUrlManager : Object
---@field Instance DownloadUrlManager The one catalogue
---@field abName string The main content's package name
---@field ctrlName string The main content's controller name
---@field url string The primary URL template ("{0}" stands for the package name)
---@field url1 string The first backup URL template
---@field url2 string The second backup URL template
DownloadUrlManager = {}
--- Empties the catalogue
function DownloadUrlManager:ClearAllGameData() end
--- The entry of this package name, or nil
---@param abName string
---@return configData
function DownloadUrlManager:GetGameDataByABName(abName) end
--- The entry of this game name, or nil
---@param name string
---@return configData
function DownloadUrlManager:GetGameDataByName(name) end
--- Every entry as JSON, keyed by game name in catalogue order (also logged)
---@return string
function DownloadUrlManager:GetJsonString() end
--- Adds an entry, or replaces the one of that name in place
---@param name string
---@param data configData
function DownloadUrlManager:SetGameData(name, data) end

---@class EdgeCollider2D : Collider2D
---@field points table
EdgeCollider2D = {}

--- Moves the object along the waypoints below path
---@class EditorFishPath : MonoBehaviour
---@field delayTime number Seconds before it starts
---@field path Transform The object whose children are the waypoints
---@field posIndex integer The waypoint it heads for
---@field speed number Speed along the path
EditorFishPath = {}

--- Reports the numbered steps of the first start-up to the record service
---@class EffectPoint : MonoBehaviour
---@field Instance EffectPoint The reporter, created (outside the scene) when there is none
---@field _instance EffectPoint The reporter last created, or nil
---@field url string The record service's address
EffectPoint = {}
--- Posts a step and its value, without waiting for an answer
---@param pointType string
---@param value string
function EffectPoint:SendEffectPoint(pointType, value) end

--- Scratch-off card: pointer drags wipe the raw image away
---@class EraseHandler : MonoBehaviour
---@field brushRadius integer Radius of the wiped disc in pixels
---@field drawOffset number Screen pixels a drag moves between wipes
---@field eraseFinishEvent function The function called once when the cover is gone
---@field finishPercent number Share wiped that removes the whole cover
---@field isFinish boolean Whether the cover is gone
---@field tempPercent number Share wiped, to two decimals
EraseHandler = {}
--- Takes a working copy of the cover and starts over
---@return boolean
function EraseHandler:Init() end

--- Sends pointer and keyboard input to the UI: raycasts, clicks, drags and selection
---@class EventSystem : UIBehaviour
---@field current EventSystem The event system in use
---@field currentSelectedGameObject GameObject The selected object, or nil
---@field pixelDragThreshold integer How far in pixels a press moves before it drags
EventSystem = {}
--- Whether the pointer is over a UI element
---@return boolean
function EventSystem:IsPointerOverGameObject() end
--- Selects an object (nil: none)
---@param go GameObject
function EventSystem:SetSelectedGameObject(go) end

--- One assignable function per pointer and selection event, called with (object, event data)
---@class EventTriggerListener : MonoBehaviour
---@field onBeginDrag function Function called with (object, event data) on OnBeginDrag
---@field onCancel function Function called with (object, event data) on OnCancel
---@field onDeselect function Function called with (object, event data) on OnDeselect
---@field onDrag function Function called with (object, event data) on OnDrag
---@field onDrop function Function called with (object, event data) on OnDrop
---@field onEndDrag function Function called with (object, event data) on OnEndDrag
---@field onInitializePotentialDrag function Function called with (object, event data) on OnInitializePotentialDrag
---@field onMove function Function called with (object, event data) on OnMove
---@field onPointerClick function Function called with (object, event data) on OnPointerClick
---@field onPointerDown function Function called with (object, event data) on OnPointerDown
---@field onPointerEnter function Function called with (object, event data) on OnPointerEnter
---@field onPointerExit function Function called with (object, event data) on OnPointerExit
---@field onPointerUp function Function called with (object, event data) on OnPointerUp
---@field onScroll function Function called with (object, event data) on OnScroll
---@field onSelect function Function called with (object, event data) on OnSelect
---@field onSubmit function Function called with (object, event data) on OnSubmit
---@field onUpdateSelected function Function called with (object, event data) on OnUpdateSelected
EventTriggerListener = {}
--- The listener on the object, added when missing
---@param go GameObject
---@return EventTriggerListener
function EventTriggerListener.Get(go) end
--- Runs onBeginDrag as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnBeginDrag(eventData) end
--- Runs onCancel as the event would
---@param eventData BaseEventData
function EventTriggerListener:OnCancel(eventData) end
--- Runs onDeselect as the event would
---@param eventData BaseEventData
function EventTriggerListener:OnDeselect(eventData) end
--- Runs onDrag as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnDrag(eventData) end
--- Runs onDrop as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnDrop(eventData) end
--- Runs onEndDrag as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnEndDrag(eventData) end
--- Runs onInitializePotentialDrag as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnInitializePotentialDrag(eventData) end
--- Runs onMove as the event would
---@param eventData AxisEventData
function EventTriggerListener:OnMove(eventData) end
--- Runs onPointerClick as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnPointerClick(eventData) end
--- Runs onPointerDown as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnPointerDown(eventData) end
--- Runs onPointerEnter as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnPointerEnter(eventData) end
--- Runs onPointerExit as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnPointerExit(eventData) end
--- Runs onPointerUp as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnPointerUp(eventData) end
--- Runs onScroll as the event would
---@param eventData PointerEventData
function EventTriggerListener:OnScroll(eventData) end
--- Runs onSelect as the event would
---@param eventData BaseEventData
function EventTriggerListener:OnSelect(eventData) end
--- Runs onSubmit as the event would
---@param eventData BaseEventData
function EventTriggerListener:OnSubmit(eventData) end
--- Runs onUpdateSelected as the event would
---@param eventData BaseEventData
function EventTriggerListener:OnUpdateSelected(eventData) end

--- Starts web requests for scripts
---@class ExWWW
---@field t1 string "&t=" and a tick count, to append against caches
---@field t2 string "?t=" and a tick count, to append against caches
ExWWW = {}
--- Starts a GET request of the URL
---@param url string
---@return WWW
function ExWWW.WWW(url) end
--- Starts a POST of form fields given as {"name1", "value1", "name2", "value2", ...}
---@param url string
---@param fields table
---@return WWW
function ExWWW.WWW(url, fields) end

---@class FacebookManager
FacebookManager = {}
---@param a1 string
function FacebookManager.FBInvite(a1) end
function FacebookManager.FBLogOut() end
function FacebookManager.FBLogin() end
---@param a1 string
---@param a2 string
---@param a3 string
---@param a4 string
---@param a5 any
---@param a6 any
function FacebookManager.FBShareLink(a1, a2, a3, a4, a5, a6) end
function FacebookManager.GetFBFriendInGame() end
function FacebookManager.GetSelfInfo() end
function FacebookManager.Init() end
function FacebookManager.InitCallback() end
---@param a1 string
---@return table
function FacebookManager.InviteInfoToArry(a1) end
function FacebookManager.LogAchieveLevelEvent() end
function FacebookManager.LogAddPaymentInfoEvent() end
function FacebookManager.LogAddToCartEvent() end
function FacebookManager.LogAddToWishlistEvent() end
function FacebookManager.LogAppPurchaseDailySaleEvent() end
function FacebookManager.LogCompleteRegistrationEvent() end
function FacebookManager.LogCompleteTutorialEvent() end
function FacebookManager.LogContactEvent() end
function FacebookManager.LogInitiateCheckoutEvent() end
function FacebookManager.LogLevelThirtyEvent() end
function FacebookManager.LogLoginFifthCollectEvent() end
---@param a1 string
function FacebookManager.LogPurchaseEvent(a1) end
---@param a1 number
function FacebookManager.LogPurchasedEvent(a1) end
---@param a1 number
function FacebookManager.LogRateEvent(a1) end
function FacebookManager.LogSearchEvent() end
function FacebookManager.LogSpendCreditsEvent() end
function FacebookManager.LogUnlockAchievementEvent() end
function FacebookManager.LogViewContentEvent() end
---@param a1 boolean
function FacebookManager.OnHideApp(a1) end

---@class FirebaseAnalyticsManager : MonoBehaviour
---@field Instance FirebaseAnalyticsManager
---@field dependencyStatus string
---@field firebaseInitialized boolean
FirebaseAnalyticsManager = {}
function FirebaseAnalyticsManager:AchievedLevel() end
function FirebaseAnalyticsManager:Added2Cart() end
function FirebaseAnalyticsManager:AddedPaymentInfo() end
function FirebaseAnalyticsManager:AddedToWishList() end
function FirebaseAnalyticsManager:AnalyticsGroupJoin() end
function FirebaseAnalyticsManager:AnalyticsLevelUp() end
function FirebaseAnalyticsManager:AnalyticsLogin() end
function FirebaseAnalyticsManager:AnalyticsScore() end
function FirebaseAnalyticsManager:AppPurchaseDailySale() end
function FirebaseAnalyticsManager:CompletedRegistration() end
function FirebaseAnalyticsManager:CompletedTutorial() end
function FirebaseAnalyticsManager:Contact() end
---@param a1 string
---@param a2 string
---@param a3 string
function FirebaseAnalyticsManager:CustomEvent(a1, a2, a3) end
---@return string
function FirebaseAnalyticsManager:DisplayAnalyticsInstanceId() end
function FirebaseAnalyticsManager:InitiatedCheckout() end
function FirebaseAnalyticsManager:LevelThirty() end
function FirebaseAnalyticsManager:LoginFifthCollect() end
---@param a1 string
function FirebaseAnalyticsManager:Purchased(a1) end
---@param a1 string
function FirebaseAnalyticsManager:Rated(a1) end
function FirebaseAnalyticsManager:ResetAnalyticsData() end
function FirebaseAnalyticsManager:Searched() end
---@param a1 string
function FirebaseAnalyticsManager:SetUserId(a1) end
---@param a1 string
function FirebaseAnalyticsManager:SetUserProperty(a1) end
function FirebaseAnalyticsManager:SpentCredits() end
function FirebaseAnalyticsManager:UnlockedAchievement() end
function FirebaseAnalyticsManager:ViewedContent() end
---@param a1 string
function FirebaseAnalyticsManager:onSendAppsFlyerPurchaseEvent(a1) end

Framework = {}

--- A panel's bridge to Lua: binds its controls' events to script functions
---@class Framework.LuaBehaviour : View
---@field srb Vector2 The last scroll position a bound scroll view reported
Framework.LuaBehaviour = {}
--- Calls the function with the button's object on each click
---@param go GameObject
---@param func function
function Framework.LuaBehaviour:AddClick(go, func) end
--- Calls the function with the button's object on each click (needSound is ignored)
---@param go GameObject
---@param func function
---@param needSound boolean
function Framework.LuaBehaviour:AddClick(go, func, needSound) end
--- Calls the function with the object when a press is held (ButtonLongPress)
---@param go GameObject
---@param func function
function Framework.LuaBehaviour:AddLongPress(go, func) end
--- Calls the function with the object when a press starts (ButtonPressDown)
---@param go GameObject
---@param func function
function Framework.LuaBehaviour:AddPressDown(go, func) end
--- Calls the function with the object when a press ends (ButtonPressUp)
---@param go GameObject
---@param func function
function Framework.LuaBehaviour:AddPressUp(go, func) end
--- Calls onSame with an unchanged scroll position, onChange with a new one
---@param go GameObject
---@param onSame function
---@param onChange function
function Framework.LuaBehaviour:AddScrollView(go, onSame, onChange) end
--- Calls the function with the slider's object and value when it changes
---@param go GameObject
---@param func function
function Framework.LuaBehaviour:AddSlider(go, func) end
--- Calls the function with the toggle's object and true when it turns on
---@param go GameObject
---@param func function
function Framework.LuaBehaviour:AddToggle(go, func) end
--- Calls the function every frame with deltaTime
---@param func function
function Framework.LuaBehaviour:AddUpdateFunc(func) end
--- Drops every click function
function Framework.LuaBehaviour:ClearClick() end
--- Drops every long-press function
function Framework.LuaBehaviour:ClearLongPress() end
--- Drops every slider function
function Framework.LuaBehaviour:ClearSlider() end
--- Drops every toggle function
function Framework.LuaBehaviour:ClearToggle() end
--- Calls OnClick of the Lua table named after its object
function Framework.LuaBehaviour:OnClick() end
--- Calls OnClick of the Lua table named after its object, with this object
---@param go GameObject
function Framework.LuaBehaviour:OnClickEvent(go) end
--- Drops every function it holds (as when it is destroyed)
function Framework.LuaBehaviour:OnDestroy() end
--- Drops the click function of that button and its run-time listeners
---@param go GameObject
function Framework.LuaBehaviour:RemoveClick(go) end
--- Drops the long-press function of that object
---@param go GameObject
function Framework.LuaBehaviour:RemoveLongPress(go) end
--- Drops the slider function of that object
---@param go GameObject
function Framework.LuaBehaviour:RemoveSlider(go) end
--- Drops the toggle function of that object
---@param go GameObject
function Framework.LuaBehaviour:RemoveToggle(go) end

--- The hot update: reads the configuration, brings the content up to date, then starts Lua
---@class GameManager : Manager
---@field WebUrlList table The main content's base URLs, primary first
---@field loadingInfo string The list file of the sub-game being updated, "" when none
---@field threadCheckPaceTime integer Seconds without progress before the watchdog restarts the update
---@field threadDownFailMaxTime integer How many configuration attempts and watchdog restarts before giving up
GameManager = {}
--- Starts the resource update: extraction on the first run, then the download
function GameManager:CheckExtractResource() end
--- Brings the sub-game package up to date; reports through GlobalListener.SignGameLoadProgress and SignGameLoadState
---@param abName string
function GameManager:CheckExtractSignGameResource(abName) end
--- Does nothing; kept for scripts
function GameManager:ClickTipBtnDownloadDate() end
--- Stops the running update and fetches the configuration again
function GameManager:ClickTipBtnReloadSource() end
--- A version text as a number ("v1.0.10" is 1010); raises an error for other text
---@param version string
---@return integer
function GameManager:GetCurGameVersion(version) end
--- The game catalogue as JSON
---@return string
function GameManager:GetGameConfigJsonString() end
--- Starts the download routine
function GameManager:OnDownloadDate() end
--- Hands over to Lua once the content is up to date
function GameManager:OnResourceInited() end
--- Sends GlobalListener.SignGameLoadState with the result
---@param ok boolean
function GameManager:OnSignGameLoadFailOrSucess(ok) end
--- Cancels the sub-game update and deletes its list file
function GameManager:StopDownLoadCoroutine() end

--- An object in the scene: a name, a Transform and its components
---@class GameObject : Object
---@field activeInHierarchy boolean Whether the object and every parent are active
---@field activeSelf boolean Whether the object itself is set active
---@field layer integer The object's layer number
---@field tag string The object's tag
---@field transform Transform The object's Transform
GameObject = {}
--- Adds a component of the named class and returns it
---@param type string
---@return Component
function GameObject:AddComponent(type) end
--- Whether the object's tag is this one
---@param tag string
---@return boolean
function GameObject:CompareTag(tag) end
--- The active object with this name or path in the scene, or nil
---@param name string
---@return GameObject
function GameObject.Find(name) end
--- The component of the named class on this object, or nil
---@param type string
---@return Component
function GameObject:GetComponent(type) end
--- Calls the named method on every component that has it, with one text argument; true when one took it
---@param method string
---@param value string
---@return boolean
function GameObject:SendMessage(method, value) end
--- Calls the named method on every component that has it; true when one took it
---@param method string
---@return boolean
function GameObject:SendMessage(method) end
--- Shows or hides the object and its children
---@param value boolean
function GameObject:SetActive(value) end

---@class GooglePlayManager : MonoBehaviour
---@field Instance GooglePlayManager
---@field webClientId string
GooglePlayManager = {}
function GooglePlayManager:Init() end
function GooglePlayManager:OnSignIn() end
function GooglePlayManager:OnSignOut() end
---@param a1 string
function GooglePlayManager:SignInFailed(a1) end
---@param a1 string
function GooglePlayManager:SignInSuccess(a1) end

--- Blends the whole graphic from one colour to another
---@class Gradient : BaseMeshEffect
---@field GradientType integer The axis it blends along, a GradientType value
---@field _gradientType integer The stored axis (as GradientType)
---@field bottomColor Color32 The colour at the bottom (or left) end
---@field topColor Color32 The colour at the top (or right) end
Gradient = {}

--- Base of every drawn UI element (images, texts)
---@class Graphic : UIBehaviour
---@field canvas Canvas The canvas it draws on
---@field color Color The tint it draws with
---@field mainTexture Texture2D The texture it draws
---@field material Material The material it draws with, or nil for the default
---@field raycastTarget boolean Whether it takes pointer input
Graphic = {}
--- Fades its tint's alpha over a duration
---@param alpha number
---@param duration number
---@param ignoreTimeScale boolean
function Graphic:CrossFadeAlpha(alpha, duration, ignoreTimeScale) end
--- Fades its tint to a colour over a duration
---@param targetColor Color
---@param duration number
---@param ignoreTimeScale boolean
---@param useAlpha boolean
function Graphic:CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha) end
--- Rebuilds shape, layout and material before the next draw
function Graphic:SetAllDirty() end
--- Lays it out again before the next draw
function Graphic:SetLayoutDirty() end
--- Updates its material before the next draw
function Graphic:SetMaterialDirty() end
--- Rebuilds its shape before the next draw
function Graphic:SetVerticesDirty() end

--- Slides a grid's children in one after another when enabled
---@class GridEntryAnimation : MonoBehaviour
---@field delay number Seconds before the first slide
---@field delayDuration number Seconds between the slides
---@field duration number Seconds of each slide
---@field v3wai Vector3 Offset the children start from
GridEntryAnimation = {}

--- Children in cells of one size, row by row or column by column
---@class GridLayoutGroup : LayoutGroup
---@field cellSize Vector2 Size of every cell
---@field constraint integer What fixes the cell count, a GridLayoutGroup.Constraint value
---@field constraintCount integer The fixed column or row count
---@field spacing Vector2 Gap between cells
---@field startAxis integer Which way cells fill first, a GridLayoutGroup.Axis value
---@field startCorner integer Where the first cell goes, a GridLayoutGroup.Corner value
GridLayoutGroup = {}

--- Children side by side, left to right
---@class HorizontalLayoutGroup : HorizontalOrVerticalLayoutGroup
HorizontalLayoutGroup = {}

--- Children in one row or column
---@class HorizontalOrVerticalLayoutGroup : LayoutGroup
---@field childControlHeight boolean The group sets the children's heights
---@field childControlWidth boolean The group sets the children's widths
---@field childForceExpandHeight boolean Children share the surplus height
---@field childForceExpandWidth boolean Children share the surplus width
---@field childScaleHeight boolean The children's y scale counts
---@field childScaleWidth boolean The children's x scale counts
---@field reverseArrangement boolean Last child first
---@field spacing number Gap between children
HorizontalOrVerticalLayoutGroup = {}

--- Draws a sprite: whole, sliced, tiled or partly filled
---@class Image : Graphic
---@field fillAmount number How much of a Filled image shows, 0 to 1
---@field fillCenter boolean Whether a sliced image draws its middle
---@field fillClockwise boolean Whether a radial fill sweeps clockwise
---@field fillMethod integer The direction a Filled image fills in
---@field fillOrigin integer Where a Filled image starts: the edge or corner, numbered per fillMethod
---@field overrideSprite Sprite A sprite drawn instead of sprite while set
---@field preferredHeight number The sprite's height in UI units
---@field preferredWidth number The sprite's width in UI units
---@field preserveAspect boolean Keeps the sprite's proportions inside the rectangle
---@field sprite Sprite The sprite it draws
---@field type integer How the sprite fills the rectangle, an Image.Type value
Image = {}
--- Sizes the rectangle to the sprite
function Image:SetNativeSize() end

---@class ImageConversion
ImageConversion = {}
---@param a1 Texture2D
---@return string
function ImageConversion.EncodeToPNG(a1) end
---@param a1 Texture2D
---@param a2 string
---@return boolean
function ImageConversion.LoadImage(a1, a2) end
---@param a1 Texture2D
---@param a2 string
---@param a3 boolean
---@return boolean
function ImageConversion.LoadImage(a1, a2, a3) end

--- Keys, mouse and touches as of this frame
---@class Input
---@field anyKey boolean Whether any key or mouse button is held
---@field anyKeyDown boolean Whether any key or mouse button went down this frame
---@field compositionString string The text an input method is composing, not yet typed
---@field inputString string The characters typed this frame; \b for Backspace, \n for Return
---@field mousePosition Vector3 The pointer's position in screen pixels
---@field mouseScrollDelta Vector2 The scroll wheel's movement this frame
---@field simulateTouchWithMouse boolean Whether the held left mouse button counts as a touch (fingerId 0)
---@field touchCount integer How many fingers are on the screen
---@field touches table Every touch of this frame, as GetTouch reads them one by one
Input = {}
--- Whether the key (a KeyCode) is held
---@param key integer
---@return boolean
function Input.GetKey(key) end
--- Whether the key went down this frame
---@param key integer
---@return boolean
function Input.GetKeyDown(key) end
--- Whether the key came up this frame
---@param key integer
---@return boolean
function Input.GetKeyUp(key) end
--- Whether the mouse button (0 left, 1 right, 2 middle) is held
---@param button integer
---@return boolean
function Input.GetMouseButton(button) end
--- Whether the mouse button went down this frame
---@param button integer
---@return boolean
function Input.GetMouseButtonDown(button) end
--- Whether the mouse button came up this frame
---@param button integer
---@return boolean
function Input.GetMouseButtonUp(button) end
--- The touch at this index, from 0
---@param index integer
---@return Touch
function Input.GetTouch(index) end
--- Sets the input method's uncommitted text ("" ends it)
---@param text string
function Input.InjectComposition(text) end
--- Presses (down true) or releases a key, as a device would
---@param key integer
---@param down boolean
function Input.InjectKey(key, down) end
--- Presses a key this frame and releases it the next
---@param key integer
function Input.InjectKeyPress(key) end
--- Presses (down true) or releases a mouse button
---@param button integer
---@param down boolean
function Input.InjectMouseButton(button, down) end
--- Moves the pointer to this screen position
---@param x number
---@param y number
function Input.InjectMousePosition(x, y) end
--- Turns the scroll wheel by this much
---@param x number
---@param y number
function Input.InjectMouseScroll(x, y) end
--- Types this text (UTF-8), as a keyboard would
---@param text string
function Input.InjectText(text) end
--- Reports a finger in a TouchPhase at a screen position
---@param fingerId integer
---@param phase integer
---@param x number
---@param y number
function Input.InjectTouch(fingerId, phase, x, y) end
--- Forgets every held key and button until they are pressed again
function Input.ResetInputAxes() end

--- A DataGrid item: the data index it shows
---@class ItemRender : MonoBehaviour
---@field gameObj GameObject The item object
---@field m_owner DataGrid The grid that made it
---@field m_renderData integer The data index shown
ItemRender = {}
--- Sets the function called with a new data index
---@param luac function
function ItemRender:AddItemSetDataFunc(luac) end
--- Shows a data index (nothing if shown already)
---@param data integer
function ItemRender:SetData(data) end

--- Sizes set by hand for its object's layout (-1: left to the others)
---@class LayoutElement : UIBehaviour
---@field flexibleHeight number Share of the surplus height
---@field flexibleWidth number Share of the surplus width
---@field ignoreLayout boolean Left out of the parent group
---@field layoutPriority integer Wins over elements of lower priority
---@field minHeight number Minimum height
---@field minWidth number Minimum width
---@field preferredHeight number Preferred height
---@field preferredWidth number Preferred width
LayoutElement = {}

--- Base of the groups that lay their children out
---@class LayoutGroup : UIBehaviour
---@field childAlignment integer Where the children sit when they do not fill it, a TextAnchor value
---@field flexibleHeight number Flexible height of its children
---@field flexibleWidth number Flexible width of its children
---@field minHeight number Minimum height of its children and padding
---@field minWidth number Minimum width of its children and padding
---@field padding RectOffset Inner margins, a RectOffset (templates: [left, right, top, bottom])
---@field preferredHeight number Preferred height of its children and padding
---@field preferredWidth number Preferred width of its children and padding
LayoutGroup = {}
--- Queues the group's layout for this frame's pass
function LayoutGroup:SetDirty() end

--- The layout pass's entry points
---@class LayoutRebuilder
LayoutRebuilder = {}
--- Lays this rectangle's tree out now
---@param rect RectTransform
function LayoutRebuilder.ForceRebuildLayoutImmediate(rect) end
--- Queues the layout above this rectangle for this frame's pass
---@param rect RectTransform
function LayoutRebuilder.MarkLayoutForRebuild(rect) end

--- The sizes an object's layout elements ask for
---@class LayoutUtility
LayoutUtility = {}
---@param rect RectTransform
---@return number
function LayoutUtility.GetFlexibleHeight(rect) end
---@param rect RectTransform
---@return number
function LayoutUtility.GetFlexibleWidth(rect) end
---@param rect RectTransform
---@return number
function LayoutUtility.GetMinHeight(rect) end
---@param rect RectTransform
---@return number
function LayoutUtility.GetMinWidth(rect) end
---@param rect RectTransform
---@return number
function LayoutUtility.GetPreferredHeight(rect) end
---@param rect RectTransform
---@return number
function LayoutUtility.GetPreferredWidth(rect) end

--- Framework.LuaBehaviour under a global name
---@class LuaBehaviour : Framework.LuaBehaviour
LuaBehaviour = {}

--- The folders and switches the Lua binding reads
---@class LuaConst
---@field bindingDir string The binding's own Lua folder
---@field luaDir string The framework's Lua folder
---@field luaResDir string The Lua folder in the persistent data folder
---@field openLuaDebugger boolean Whether the debugger is opened
---@field openLuaSocket boolean Whether the socket module is opened
---@field osDir string The platform folder's name
---@field zbsDir string The debugger's folder
LuaConst = {}

--- Reaches the shell's managers from scripts (nil when one is not there)
---@class LuaHelper
LuaHelper = {}
--- The component registered as "Fps"
---@return Object
function LuaHelper.GetFPS() end
--- The game manager
---@return Object
function LuaHelper.GetGameManager() end
--- The Lua manager
---@return LuaManager
function LuaHelper.GetLuaManager() end
--- The network manager
---@return Object
function LuaHelper.GetNetManager() end
--- The panel manager
---@return Object
function LuaHelper.GetPanelManager() end
--- The resource manager
---@return Object
function LuaHelper.GetResManager() end
--- The scene loader registered as "SceneLoadManager"
---@return Object
function LuaHelper.GetSceneManager() end
--- The sound manager
---@return Object
function LuaHelper.GetSoundManager() end
--- The atlas manager registered as "TPAtlasManager"
---@return Object
function LuaHelper.GetTPManager() end
--- The registered class of this name, or nil
---@param name string
---@return any
function LuaHelper.GetType(name) end
--- Calls func with the bytes (logging their length)
---@param bytes string
---@param func function
function LuaHelper.OnCallLuaFunc(bytes, func) end
--- Calls func with the text (logging it)
---@param data string
---@param func function
function LuaHelper.OnJsonCallFunc(data, func) end

--- The one Lua machine: runs chunks and files, calls functions, collects garbage
---@class LuaManager : Manager
LuaManager = {}
--- Calls a global (dotted names reach into tables); its results, or nil
---@param name string
---@return any
function LuaManager:CallFunction(name) end
--- Calls a global with one argument; its results, or nil
---@param name string
---@param arg any
---@return any
function LuaManager:CallFunction(name, arg) end
--- Calls a global with two arguments; its results, or nil
---@param name string
---@param arg1 any
---@param arg2 any
---@return any
function LuaManager:CallFunction(name, arg1, arg2) end
--- Closes the Lua machine at the end of the frame
function LuaManager:Close() end
--- Runs a script through the loader and returns its results
---@param name string
---@return any
function LuaManager:DoFile(name) end
--- Runs a chunk and returns its results
---@param chunk string
---@return any
function LuaManager:DoString(chunk) end
--- Runs a chunk under this name and returns its results
---@param chunk string
---@param chunkName string
---@return any
function LuaManager:DoString(chunk, chunkName) end
--- Starts the scripts: search paths, script bundles, the frame pump and the entry scripts
function LuaManager:InitStart() end
--- Runs a full Lua garbage collection
function LuaManager:LuaGC() end
--- Whether the Lua machine exists
---@return boolean
function LuaManager:getLuaState() end

--- The first scene's entry: names the application and starts the managers
---@class Main : MonoBehaviour
---@field ProjectName string The application's name; empty starts nothing
Main = {}

--- Base of a manager the facade holds by name
---@class Manager : Base
Manager = {}

--- How something is drawn: a shader name and its values
---@class Material : Object
---@field color Color The main colour
---@field mainTexture Texture2D The main texture
---@field shader string The shader's name
Material = {}
--- The colour of this name
---@param name string
---@return Color
function Material:GetColor(name) end
--- The number of this name, 0 when absent
---@param name string
---@return number
function Material:GetFloat(name) end
--- The texture of this name, or nil
---@param name string
---@return Texture2D
function Material:GetTexture(name) end
--- The vector of this name
---@param name string
---@return Vector4
function Material:GetVector(name) end
--- Whether the material has a value of this name
---@param name string
---@return boolean
function Material:HasProperty(name) end
--- Sets the colour of this name
---@param name string
---@param value Color
function Material:SetColor(name, value) end
--- Sets the number of this name
---@param name string
---@param value number
function Material:SetFloat(name, value) end
--- Sets the texture of this name
---@param name string
---@param value Texture2D
function Material:SetTexture(name, value) end
--- Sets the vector of this name
---@param name string
---@param value Vector4
function Material:SetVector(name, value) end

--- A shadow whose copies its subclasses lay out
---@class ModifiedShadow : Shadow
ModifiedShadow = {}

--- A script-facing component with the engine's update callbacks
---@class MonoBehaviour : Behaviour
MonoBehaviour = {}

--- The game-server connection: connects, sends frames and hands events to Network.OnSocket
---@class NetworkManager : Manager
---@field oneFpsEventMax integer The most socket events handed to Lua per frame (0 or less: none)
---@field oneFpsEvents integer Events handed to Lua this frame
NetworkManager = {}
--- Queues an event for Network.OnSocket
---@param code integer
---@param buffer ByteBuffer
function NetworkManager.AddEvent(code, buffer) end
--- Calls Network.func in Lua with a list of arguments; its results, or nil
---@param func string
---@param args table
---@return any
function NetworkManager:CallMethod(func, args) end
--- Calls Network.Unload and drops the connection
function NetworkManager:OnDestroy() end
--- Calls Network.Start in Lua
function NetworkManager:OnInit() end
--- Connects to AppConst.SocketAddress and SocketPort
function NetworkManager:SendConnect() end
--- Connects to this host and port
---@param host string
---@param port integer
function NetworkManager:SendConnectIP(host, port) end
--- Sends a buffer as one frame
---@param buffer ByteBuffer
function NetworkManager:SendMessage(buffer) end
--- Closes the connection
function NetworkManager:Shutdown() end
--- Calls Network.Unload in Lua
function NetworkManager:Unload() end

--- An endless strip of cells that snaps to a cell and can page by itself
---@class NewCarouselImage : MonoBehaviour
---@field CalcDeltaPos boolean A release snaps or pages
---@field CanvasName string Name of the object whose canvas converts raw pointer positions
---@field CellCount integer The number of cells
---@field CurrentIndex integer The front index
---@field MMoveAxisType integer The axis, an AxisType value
---@field mAutoLoop boolean Auto-play on
---@field mCellSize Vector2 The size of every cell
---@field mDrag boolean The user may drag
---@field mLoopDirType integer Auto-play's step, a LoopDirType value
---@field mLoopSpaceTime number Seconds between auto-play steps
---@field mSpacing Vector2 The gap between cells
---@field mTweenStepNum integer Frames a snap or a page move takes
---@field parentScrollView ScrollRect An enclosing scroll view that also gets the drags
---@field mOnIndexChange any event: Called with the new front index
NewCarouselImage = {}
--- Appends a cell
---@param t RectTransform
function NewCarouselImage:AddChild(t) end
--- The position of the cell nearest the origin
---@return Vector2
function NewCarouselImage:CalcCorrectDeltaPos() end
--- Whether the cells are longer than the view
---@return boolean
function NewCarouselImage:ContentIsLongerThanRect() end
--- Not dragged and longer than the view
---@return boolean
function NewCarouselImage:EnsureListCanAdjust() end
--- -1: a gap at the start, 1: at the end, 0: none
---@return integer
function NewCarouselImage:GetBoundaryState() end
--- Moves to an index
---@param ind integer
function NewCarouselImage:MoveToIndex(ind) end
--- A drag starts
---@param eventData PointerEventData
function NewCarouselImage:OnBeginDrag(eventData) end
--- The pointer moved in a drag
---@param eventData PointerEventData
function NewCarouselImage:OnDrag(eventData) end
--- A drag ends
---@param eventData PointerEventData
function NewCarouselImage:OnEndDrag(eventData) end
--- Lays every cell out from the origin
function NewCarouselImage:resizeChildren() end

--- Base of everything the engine names: objects, components and assets
---@class Object
---@field name string The object's name (on a component, its object's name)
Object = {}
--- Destroys an object or component at the end of the frame
---@param obj Object
function Object.Destroy(obj) end
--- Destroys an object or component after a delay in seconds
---@param obj Object
---@param delay number
function Object.Destroy(obj, delay) end
--- Destroys an object or component at once
---@param obj Object
function Object.DestroyImmediate(obj) end
--- Keeps the object (or a component's object) when the scene changes
---@param obj Object
function Object.DontDestroyOnLoad(obj) end
--- A number unique to this object for the run
---@return integer
function Object:GetInstanceID() end
--- A copy of an object with all its components and children
---@param original GameObject
---@return GameObject
function Object.Instantiate(original) end
--- A copy of an object placed under a parent
---@param original GameObject
---@param parent Transform
---@return GameObject
function Object.Instantiate(original, parent) end
--- A copy of an object placed under a parent, keeping its world position when worldSpace is true
---@param original GameObject
---@param parent Transform
---@param worldSpace boolean
---@return GameObject
function Object.Instantiate(original, parent, worldSpace) end

--- Eight shadow copies around the graphic: sides and corners
---@class Outline8 : ModifiedShadow
Outline8 = {}

--- Places panels on the four UI layers and opens the built-in update and logo panels
---@class PanelManager : Manager
PanelManager = {}
--- Destroys the logo panel
function PanelManager:CloseGameLogoPanel() end
--- Destroys the update panel
function PanelManager:CloseUpdatePanel() end
--- Creates name.."Panel" from the bundle name on layer 2 (with a LuaBehaviour), then calls func with it
---@param name string
---@param func function
function PanelManager:CreatePanel(name, func) end
--- Creates name.."Panel" from the bundle name on the layer, then calls func with it
---@param name string
---@param func function
---@param layer integer
function PanelManager:CreatePanel(name, func, layer) end
--- As CreatePanel, choosing the asset by language: "Tc" name.."Panel", "En" name.."EnPanel"
---@param name string
---@param languageType string
---@param func function
---@param layer integer
function PanelManager:CreatePanel(name, languageType, func, layer) end
--- Opens the built-in logo panel on layer 1
function PanelManager:OpenGameLogoPanel() end
--- Opens the built-in update panel on layer 2
function PanelManager:OpenUpdatePanel() end
--- Moves a transform onto a layer, keeping its local placement
---@param transform Transform
---@param layer integer
function PanelManager:SetLayer(transform, layer) end
--- Sets the UI's reference resolution and the screen orientation
---@param referenceResolution Vector2
---@param orientation integer
function PanelManager:SetScreenType(referenceResolution, orientation) end

--- Clips a particle effect to the scroll view mask above it
---@class ParticleMask : MonoBehaviour
ParticleMask = {}
--- Pushes the mask rectangle to the material now
function ParticleMask:Clip() end

--- Clips the particle systems below it to its own rectangle
---@class ParticleRectClipper : MonoBehaviour
ParticleRectClipper = {}

--- A particle emitter simulated every frame
---@class ParticleSystem : Component
---@field duration number Seconds of one emission cycle
---@field emissionEnabled boolean Whether it emits at all
---@field endColor Color Colour multiplier at the end of a life
---@field endSize number Size multiplier at the end of a life
---@field gravityModifier number Share of gravity that pulls particles
---@field isEmitting boolean Whether it still emits
---@field isPaused boolean Whether it is paused
---@field isPlaying boolean Whether it plays (or its particles live on)
---@field isStopped boolean Whether it is stopped and empty
---@field loop boolean Whether the cycle starts again at its end
---@field maxParticles integer The most particles alive at once
---@field particleCount integer How many particles are alive
---@field playOnAwake boolean Whether it plays when created
---@field randomSeed integer Seed of its random values; 0 picks one
---@field rateOverTime number Particles emitted per second
---@field scalingMode integer Which scale applies: the hierarchy's, the object's own, or the shape only
---@field shapeAngle number The cone's opening angle in degrees
---@field shapeRadius number The shape's radius
---@field shapeType integer The emitter shape
---@field simulationSpace integer Whether particles move with the object (Local) or stay where emitted (World)
---@field simulationSpeed number Multiplier of the frame time
---@field startColor Color Colour a particle starts with
---@field startDelay number Seconds before the first emission
---@field startLifetime number Seconds a particle lives (or the least)
---@field startLifetimeMax number The most seconds a particle lives; below startLifetime: fixed
---@field startRotation number Rotation a particle starts with, in degrees (or the least)
---@field startRotationMax number The largest start rotation; below startRotation: fixed
---@field startSize number Size a particle starts with (or the least)
---@field startSizeMax number The largest start size; below startSize: fixed
---@field startSpeed number Speed a particle starts with (or the least)
---@field startSpeedMax number The highest start speed; below startSpeed: fixed
---@field time number Seconds into the current cycle
ParticleSystem = {}
--- Adds a burst of particles at a time of the cycle
---@param time number
---@param count integer
function ParticleSystem:AddBurst(time, count) end
--- Removes every live particle
function ParticleSystem:Clear() end
--- Removes every burst
function ParticleSystem:ClearBursts() end
--- Emits particles at once
---@param count integer
function ParticleSystem:Emit(count) end
--- Freezes it and its child systems
function ParticleSystem:Pause() end
--- Plays it and its child systems
function ParticleSystem:Play() end
--- Plays it, with or without its child systems
---@param withChildren boolean
function ParticleSystem:Play(withChildren) end
--- Advances it by some seconds at once
---@param t number
function ParticleSystem:Simulate(t) end
--- Ends emission; live particles run out
function ParticleSystem:Stop() end
--- Ends emission, with or without the child systems
---@param withChildren boolean
function ParticleSystem:Stop(withChildren) end

--- Draws the particle system on its object with its material
---@class ParticleSystemRenderer : Renderer
ParticleSystemRenderer = {}

---@class PayCallback : MonoBehaviour
PayCallback = {}
---@return string
function PayCallback.JieTuPath() end

---@class Physics
---@field gravity Vector3
Physics = {}
---@param a1 Vector3
---@param a2 Vector3
---@return Collider
function Physics.Raycast(a1, a2) end
---@param a1 Vector3
---@param a2 Vector3
---@param a3 number
---@return Collider
function Physics.Raycast(a1, a2, a3) end
---@param a1 Vector3
---@param a2 Vector3
---@param a3 number
---@param a4 integer
---@return Collider
function Physics.Raycast(a1, a2, a3, a4) end
---@param a1 Vector3
---@param a2 Vector3
---@param a3 number
---@param a4 integer
---@return table
function Physics.RaycastAll(a1, a2, a3, a4) end

---@class Physics2D
---@field gravity Vector2
Physics2D = {}
---@param a1 Vector2
---@param a2 number
---@return Collider2D
function Physics2D.OverlapCircle(a1, a2) end
---@param a1 Vector2
---@param a2 number
---@param a3 integer
---@return Collider2D
function Physics2D.OverlapCircle(a1, a2, a3) end
---@param a1 Vector2
---@return Collider2D
function Physics2D.OverlapPoint(a1) end
---@param a1 Vector2
---@param a2 integer
---@return Collider2D
function Physics2D.OverlapPoint(a1, a2) end
---@param a1 Vector2
---@param a2 Vector2
---@return Collider2D
function Physics2D.Raycast(a1, a2) end
---@param a1 Vector2
---@param a2 Vector2
---@param a3 number
---@return Collider2D
function Physics2D.Raycast(a1, a2, a3) end
---@param a1 Vector2
---@param a2 Vector2
---@param a3 number
---@param a4 integer
---@return Collider2D
function Physics2D.Raycast(a1, a2, a3, a4) end

--- Small values kept between runs, by key
---@class PlayerPrefs
PlayerPrefs = {}
--- Removes every key
function PlayerPrefs.DeleteAll() end
--- Removes the key and its value
---@param key string
function PlayerPrefs.DeleteKey(key) end
--- The number stored under the key, or 0
---@param key string
---@return number
function PlayerPrefs.GetFloat(key) end
--- The number stored under the key, or the default
---@param key string
---@param defaultValue number
---@return number
function PlayerPrefs.GetFloat(key, defaultValue) end
--- The whole number stored under the key, or 0
---@param key string
---@return integer
function PlayerPrefs.GetInt(key) end
--- The whole number stored under the key, or the default
---@param key string
---@param defaultValue integer
---@return integer
function PlayerPrefs.GetInt(key, defaultValue) end
--- The text stored under the key, or ""
---@param key string
---@return string
function PlayerPrefs.GetString(key) end
--- The text stored under the key, or the default
---@param key string
---@param defaultValue string
---@return string
function PlayerPrefs.GetString(key, defaultValue) end
--- Whether anything is stored under the key
---@param key string
---@return boolean
function PlayerPrefs.HasKey(key) end
--- Writes every change to disk now (they are durable already)
function PlayerPrefs.Save() end
--- Stores a number under the key
---@param key string
---@param value number
function PlayerPrefs.SetFloat(key, value) end
--- Stores a whole number under the key
---@param key string
---@param value integer
function PlayerPrefs.SetInt(key, value) end
--- Stores a text under the key
---@param key string
---@param value string
function PlayerPrefs.SetString(key, value) end

--- The data of a pointer event: where, which button, what it pressed and dragged
---@class PointerEventData : BaseEventData
---@field button integer The button, a PointerEventData.InputButton value
---@field clickCount integer How many clicks in a row
---@field clickTime number The unscaled time of the last click
---@field delta Vector2 How far the pointer moved since the last event
---@field dragging boolean Whether the pointer is dragging
---@field eligibleForClick boolean Whether a release now would click
---@field enterEventCamera Object The camera of the last enter (nil on overlay canvases)
---@field pointerDrag GameObject The object being dragged
---@field pointerEnter GameObject The object the pointer is over
---@field pointerId integer The pointer's number: a finger, or negative for a mouse button
---@field pointerPress GameObject The object that took the press
---@field position Vector2 The pointer's screen position
---@field pressEventCamera Object The camera of the press (nil on overlay canvases)
---@field pressPosition Vector2 Where the press started
---@field rawPointerPress GameObject The object first pressed, whether or not it took the press
---@field scrollDelta Vector2 The scroll this event
---@field useDragThreshold boolean Whether dragging waits for the drag threshold
PointerEventData = {}
--- Whether the pointer moved this event
---@return boolean
function PointerEventData:IsPointerMoving() end
--- Whether the scroll wheel moved this event
---@return boolean
function PointerEventData:IsScrolling() end

---@class PolygonCollider2D : Collider2D
---@field points table
PolygonCollider2D = {}

--- The event codes Network.OnSocket receives from the connection
---@class Protocal
---@field Connect integer 101: the connection is established
---@field ConnectOutTime integer 104: connecting failed
---@field Disconnect integer 103: kept for scripts
---@field Exception integer 102: reading failed or the server closed the connection
---@field MessageError integer 105: kept for scripts
Protocal = {}

---@class Purchase : Object
---@field currencyType string
---@field money string
---@field orderItem string
---@field orderNo string
---@field orderSign string
---@field roleId string
---@field serverId integer
---@field userId string
Purchase = {}

--- Starts the object's animator after a random whole number of seconds
---@class RandomAnimation : MonoBehaviour
---@field fMax integer Seconds of waiting never reached
---@field fMin integer Least seconds of waiting
RandomAnimation = {}

--- Draws a texture, or a rectangle of it
---@class RawImage : Graphic
---@field texture Texture2D The texture it draws
---@field uvRect Rect The part of the texture it draws, as fractions
RawImage = {}
--- Sizes the rectangle to the texture
function RawImage:SetNativeSize() end

--- Clips its children to its rectangle
---@class RectMask2D : UIBehaviour
RectMask2D = {}

--- Inner margins of a layout group
---@class RectOffset : Object
---@field bottom integer Bottom margin
---@field horizontal integer left + right
---@field left integer Left margin
---@field right integer Right margin
---@field top integer Top margin
---@field vertical integer top + bottom
RectOffset = {}

--- The Transform of a UI element: a rectangle anchored in its parent
---@class RectTransform : Transform
---@field anchorMax Vector2 Upper-right anchor, as a fraction of the parent's rectangle
---@field anchorMin Vector2 Lower-left anchor, as a fraction of the parent's rectangle
---@field anchoredPosition Vector2 The pivot's offset from the anchors
---@field anchoredPosition3D Vector3 The pivot's offset from the anchors, with the z position
---@field offsetMax Vector2 The upper-right corner's offset from the upper-right anchor
---@field offsetMin Vector2 The lower-left corner's offset from the lower-left anchor
---@field pivot Vector2 The point it scales and rotates about, as a fraction of its own size
---@field rect Rect The rectangle in local space
---@field sizeDelta Vector2 The size beyond the distance between the anchors
RectTransform = {}
--- Sets the width (axis 0) or height (axis 1), keeping the anchors
---@param axis integer
---@param size number
function RectTransform:SetSizeWithCurrentAnchors(axis, size) end

--- Reaches classes and members by name; failures are logged, never raised
---@class ReflectionHelper
ReflectionHelper = {}
--- Adds a component of the named class; nil on failure
---@param obj any
---@param componentName any
---@return any
function ReflectionHelper.AddComponent(obj, componentName) end
--- Calls luafunc(obj[, value]) on each raise of a component's event; reType "float", "string", "bool" or anything else for none
---@param obj any
---@param componentName any
---@param eventName any
---@param luafunc any
---@param reType any
function ReflectionHelper.AddUIEventListener(obj, componentName, eventName, luafunc, reType) end
--- The same for an event without a value
---@param obj any
---@param componentName any
---@param eventName any
---@param luafunc any
function ReflectionHelper.AddUIEventListener(obj, componentName, eventName, luafunc) end
--- A new object of the named class, or nil
---@param className any
---@return any
function ReflectionHelper.CreateInstance(className) end
--- A field's value, or nil
---@param obj any
---@param fieldName any
---@return any
function ReflectionHelper.GetField(obj, fieldName) end
--- Converts the value to the field's type and stores it
---@param obj any
---@param fieldName any
---@param value any
function ReflectionHelper.SetField(obj, fieldName, value) end
--- Calls a method by name with a list of arguments; its result or nil
---@param obj any
---@param methodName any
---@param value any
---@return any
function ReflectionHelper.UseMethod(obj, methodName, value) end
--- Calls a method without arguments; its result or nil
---@param obj any
---@param methodName any
---@return any
function ReflectionHelper.UseMethod(obj, methodName) end
--- Calls a class's static method by name with a list of arguments
---@param objName any
---@param methodName any
---@param value any
---@return any
function ReflectionHelper.UseStaticMethod(objName, methodName, value) end
--- Calls a class's static method without arguments
---@param objName any
---@param methodName any
---@return any
function ReflectionHelper.UseStaticMethod(objName, methodName) end

--- Puts the renderers below it at one sorting order
---@class RenderQueue : MonoBehaviour
---@field renderQueue integer The sorting order given
---@field runOnlyOnce boolean Whether it disables itself after one frame
RenderQueue = {}

--- The active scene's ambient light, fog and sky, set by each scene load; kept for scripts, not drawn
---@class RenderSettings
---@field ambientLight Color Light colour reaching every surface from all around
---@field fog boolean Whether the scene has fog
---@field fogColor Color Colour of the fog
---@field fogDensity number Thickness of exponential fog
---@field fogEndDistance number Distance from the camera where linear fog is whole
---@field fogMode integer How the fog thickens: FogMode.Linear, Exponential or ExponentialSquared
---@field fogStartDistance number Distance from the camera where linear fog begins
---@field skybox string Name of the sky's Material asset; empty for none
RenderSettings = {}

---@class Renderer : Behaviour
---@field isVisible boolean
---@field material Material
---@field sharedMaterial Material
---@field sortingLayerID integer
---@field sortingLayerName string
---@field sortingOrder integer
Renderer = {}

--- Opens the scrambled content bundles once each and hands out their assets
---@class ResourceManager : Manager
---@field asynclock boolean Whether a background bundle open is in flight
ResourceManager = {}
--- Accepted and ignored
---@param key string
function ResourceManager:AddManifestMap(key) end
--- The bundle of this name (".vxb" added), opened on first use; nil when missing
---@param name string
---@return AssetBundle
function ResourceManager:LoadAssetBundle(name) end
--- Opens the bundle in the background (one at a time), then calls func with {opened}
---@param abname string
---@param func function
function ResourceManager:LoadAssetBundleAsync(abname, func) end
--- Loads the named materials, then calls func with {materials}
---@param abname string
---@param assetNames table
---@param func function
function ResourceManager:LoadMaterial(abname, assetNames, func) end
--- Loads the named assets, then calls func with the list of them
---@param abname string
---@param assetNames table
---@param func function
function ResourceManager:LoadPrefab(abname, assetNames, func) end
--- Opens the bundle and loads the assets over frames, then calls func with {assets}
---@param abname string
---@param assetNames table
---@param func function
function ResourceManager:LoadPrefabAsync(abname, assetNames, func) end
--- Opens the data folder's scene bundle so its scenes can load; nil if missing
---@param sceneName string
---@return AssetBundle
function ResourceManager:LoadSceneBundle(sceneName) end
--- Starts the sub-game update of this package
---@param csvFileName string
function ResourceManager:LoadSignGameAllAssetBundle(csvFileName) end
--- Closes the bundles of earlier sub-game lists that neither files.txt nor csvExclude..".txt" names
---@param csvExclude string
function ResourceManager:UnloadAllAssetBundle(csvExclude) end
--- Closes the bundle, destroying what was loaded from it, and drops its atlas
---@param abname string
function ResourceManager:UnloadAssetBundle(abname) end

--- Assets shipped inside the application, by path without extension
---@class Resources
Resources = {}
--- The asset at this path of any class, or nil
---@param path string
---@return Object
function Resources.Load(path) end
--- The asset at this path of this class ("TextAsset", "GameObject"), or nil
---@param path string
---@param type string
---@return Object
function Resources.Load(path, type) end
--- Frees every loaded resource that nothing uses
function Resources.UnloadUnusedAssets() end

---@class Rigidbody : Component
---@field angularDrag number
---@field angularVelocity Vector3
---@field drag number
---@field isKinematic boolean
---@field mass number
---@field useGravity boolean
---@field velocity Vector3
Rigidbody = {}
---@param a1 Vector3
function Rigidbody:AddForce(a1) end
---@param a1 Vector3
---@param a2 integer
function Rigidbody:AddForce(a1, a2) end

---@class Rigidbody2D : Component
---@field angularDrag number
---@field angularVelocity number
---@field bodyType integer
---@field drag number
---@field freezeRotation boolean
---@field gravityScale number
---@field isKinematic boolean
---@field mass number
---@field position Vector2
---@field rotation number
---@field simulated boolean
---@field velocity Vector2
Rigidbody2D = {}
---@param a1 Vector2
function Rigidbody2D:AddForce(a1) end
---@param a1 Vector2
---@param a2 integer
function Rigidbody2D:AddForce(a1, a2) end
---@param a1 number
function Rigidbody2D:AddTorque(a1) end
---@param a1 Vector2
function Rigidbody2D:MovePosition(a1) end

--- Spins the object about its vertical axis, 100 degrees a second
---@class Rotate : MonoBehaviour
---@field angle Vector3 The Euler angles set each frame
Rotate = {}

--- Loads scenes by name, behind the loading panel if wanted
---@class SceneLoadManager : Manager
---@field m_IsShowFinished boolean True when the load may start at once (no panel, or it has faded in)
---@field m_SceneName string The scene being loaded
SceneLoadManager = {}
--- Loads the scene behind the loading panel (unless the three-argument form said otherwise), then calls func with {1}
---@param name string
---@param func function
function SceneLoadManager:LoadSceneAsync(name, func) end
--- Loads the scene, with or without the loading panel, then calls func with {1}
---@param name string
---@param func function
---@param showLoading boolean
function SceneLoadManager:LoadSceneAsync(name, func, showLoading) end

--- The loading panel that fades over a scene change
---@class SceneLoadingPanel : MonoBehaviour
---@field Img Image The full-screen overlay that fades
---@field loadingBg GameObject The loading background shown while the scene loads
---@field m_IsBegin boolean Whether a fade is running
---@field m_IsShow boolean The fade's direction: true fades in
---@field m_SmoothSpeed number Fade speed in alpha units per second
SceneLoadingPanel = {}
--- Hides the loading background
function SceneLoadingPanel:IOSLoadingBgHandle() end
--- Hides the loading background and reverses the fade
function SceneLoadingPanel:Reverse() end
--- Creates the loading panel on layer 4; nil when its template is missing
---@return SceneLoadingPanel
function SceneLoadingPanel.Show() end

--- Loads scenes by name
---@class SceneManager
SceneManager = {}
--- Whether a scene of this name exists
---@param name string
---@return boolean
function SceneManager.HasScene(name) end
--- Replaces the scene with the named one; false for an unknown name or one that does not build
---@param name string
---@return boolean
function SceneManager.LoadScene(name) end
--- Starts replacing the scene with the named one; nil for an unknown name
---@param name string
---@return AsyncOperation
function SceneManager.LoadSceneAsync(name) end

--- The display: size, density, orientation and sleep
---@class Screen
---@field dpi number The screen's pixel density in dots per inch
---@field fullScreen boolean Whether the window fills the screen
---@field height integer The screen's height in pixels
---@field orientation integer The screen's orientation, as a ScreenOrientation number
---@field sleepTimeout integer Seconds before the screen sleeps; -1 never, -2 the system setting
---@field width integer The screen's width in pixels
Screen = {}
--- Sets the screen's size and full-screen mode
---@param width integer
---@param height integer
---@param fullScreen boolean
function Screen.SetResolution(width, height, fullScreen) end

---@class ScreenCapture
ScreenCapture = {}
---@param a1 string
function ScreenCapture.CaptureScreenshot(a1) end
---@param a1 string
---@param a2 integer
function ScreenCapture.CaptureScreenshot(a1, a2) end

--- A view that scrolls its content by dragging or the scroll wheel
---@class ScrollRect : UIBehaviour
---@field content RectTransform The rectangle that scrolls
---@field decelerationRate number How fast inertia slows, the speed kept per second
---@field elasticity number How quickly elastic content springs back
---@field horizontal boolean Whether it scrolls sideways
---@field horizontalNormalizedPosition number The horizontal scroll position, 0 (left) to 1 (right)
---@field inertia boolean Whether the content keeps moving after a drag
---@field m_OnValueChanged table Template listeners [[object, "Method", arg?], ...]: methods in the same tree, called with arg or the position
---@field movementType integer How the content stops at its edges, a ScrollRect.MovementType value
---@field normalizedPosition Vector2 The scroll position as fractions, 0 to 1 on each axis
---@field scrollSensitivity number How far one scroll-wheel step moves
---@field velocity Vector2 The content's speed in units per second
---@field vertical boolean Whether it scrolls up and down
---@field verticalNormalizedPosition number The vertical scroll position, 0 (bottom) to 1 (top)
---@field viewport RectTransform The rectangle the content shows through
---@field onValueChanged any event: Called with the normalized position when it scrolls; Remove clears every listener added at run time
ScrollRect = {}
--- Stops the content's inertia
function ScrollRect:StopMovement() end

--- Base of the controls a pointer interacts with
---@class Selectable : UIBehaviour
---@field interactable boolean Whether it takes input
---@field targetGraphic Graphic The graphic its transition changes
---@field transition integer How it shows its state: colour tint, sprite swap or none
Selectable = {}
--- Whether it takes input now (interactable, enabled and active)
---@return boolean
function Selectable:IsInteractable() end

---@class Sequence : Tween
Sequence = {}
---@param a1 Tween
---@return Tween
function Sequence:Append(a1) end
---@param a1 number
---@return Tween
function Sequence:AppendInterval(a1) end
---@param a1 number
---@param a2 Tween
---@return Tween
function Sequence:Insert(a1, a2) end
---@param a1 Tween
---@return Tween
function Sequence:Join(a1) end

--- Draws a moved, coloured copy of its graphic beneath it
---@class Shadow : BaseMeshEffect
---@field effectColor Color The colour of the copies
---@field effectDistance Vector2 How far the copy stands from the graphic, in UI units
---@field useGraphicAlpha boolean Whether the copies fade with the graphic's own alpha
Shadow = {}

---@class ShareManager : MonoBehaviour
---@field Instance ShareManager
---@field _instance ShareManager
ShareManager = {}
---@param a1 any
function ShareManager:ShareBtnPress(a1) end
---@param a1 string
function ShareManager:ShareFaceBookCancelled(a1) end
---@param a1 string
function ShareManager:ShareFaceBookError(a1) end
---@param a1 string
function ShareManager:ShareFaceBookSuccess(a1) end

--- Measures the frame rate and reads the package version
---@class ShowFPS : MonoBehaviour
---@field f_Fps number Frames per second last measured
---@field f_UpdateInterval number Seconds of each measurement
---@field f_Ver string The text of packVer.txt
---@field show boolean Whether the scripts show the numbers
ShowFPS = {}

--- A control that picks a value in a range by dragging a handle
---@class Slider : Selectable
---@field direction integer The direction the value grows in
---@field fillRect RectTransform The rectangle that fills up to the value
---@field handleRect RectTransform The handle the pointer drags
---@field m_OnValueChanged table Template listeners [[object, "Method", arg?], ...]: methods in the same tree, called with arg or the new value
---@field maxValue number The highest value
---@field minValue number The lowest value
---@field normalizedValue number The value as a fraction of the range, 0 to 1
---@field value number The value; setting it calls the listeners when it changes
---@field wholeNumbers boolean Whether the value snaps to whole numbers
---@field onValueChanged any event: Called with the new value when it changes; Remove clears every listener added at run time
Slider = {}
--- Sets the value without calling the listeners
---@param value number
function Slider:SetValueWithoutNotify(value) end

---@class SortingLayer
SortingLayer = {}
---@param a1 string
---@return integer
function SortingLayer.GetLayerValueFromName(a1) end
---@param a1 integer
---@return string
function SortingLayer.IDToName(a1) end
---@param a1 string
---@return integer
function SortingLayer.NameToID(a1) end
---@param a1 table
function SortingLayer.SetLayers(a1) end

---@class SoundManager : Manager
---@field BGM_Vol number
---@field Effect_Vol number
SoundManager = {}
---@param a1 string
function SoundManager:AddPlayBgm(a1) end
---@return number
function SoundManager:GetBGMSoundVol() end
---@return number
function SoundManager:GetSoundEffectVol() end
---@param a1 string
---@return AudioClip
function SoundManager:LoadAudioClip(a1) end
---@param a1 string
function SoundManager:Play(a1) end
---@param a1 string
---@param a2 number
function SoundManager:Play(a1, a2) end
---@param a1 string
---@param a2 number
---@param a3 number
function SoundManager:Play(a1, a2, a3) end
---@param a1 string
---@param a2 number
---@param a3 number
---@param a4 integer
function SoundManager:Play(a1, a2, a3, a4) end
---@param a1 string
---@param a2 boolean
function SoundManager:Play(a1, a2) end
---@param a1 string
---@param a2 boolean
---@param a3 number
function SoundManager:Play(a1, a2, a3) end
---@param a1 string
---@param a2 boolean
---@param a3 number
---@param a4 integer
function SoundManager:Play(a1, a2, a3, a4) end
---@param a1 string
---@param a2 boolean
function SoundManager:PlayBacksound(a1, a2) end
---@param a1 string
function SoundManager:PlayEffect(a1) end
function SoundManager:RecoverOthingMusic() end
---@param a1 number
function SoundManager:RecoverOthingMusic(a1) end
---@param a1 number
function SoundManager:SetBGMVol(a1) end
---@param a1 number
function SoundManager:SetEffectVol(a1) end
function SoundManager:SetOthingMusic() end
---@param a1 number
function SoundManager:SetOthingMusic(a1) end
---@param a1 string
function SoundManager:Stop(a1) end
---@param a1 string
---@param a2 number
function SoundManager:Stop(a1, a2) end
---@param a1 string
---@param a2 number
---@param a3 integer
function SoundManager:Stop(a1, a2, a3) end
---@param a1 string
function SoundManager:StopPlayBgm(a1) end

---@class SphereCollider : Collider
---@field radius number
SphereCollider = {}

--- A rectangle of a texture that images draw
---@class Sprite : Object
---@field border Vector4 Pixels a sliced image keeps unstretched: left, bottom, right, top
---@field pivot Vector2 Its pivot, in pixels from the lower-left corner
---@field pixelsPerUnit number How many pixels make one world unit
---@field rect Rect Its rectangle in the texture, in pixels
---@field texture Texture2D The texture it is cut from
---@field textureRect Rect Its rectangle in the texture as packed, in pixels
Sprite = {}

---@class SpriteRenderer : Renderer
---@field color Color
---@field flipX boolean
---@field flipY boolean
---@field sprite Sprite
SpriteRenderer = {}

--- The device: identifier, model, system and hardware
---@class SystemInfo
---@field deviceModel string The device's model
---@field deviceName string The device's user-given name
---@field deviceUniqueIdentifier string An identifier unique to this device
---@field operatingSystem string The operating system and its version
---@field processorCount integer How many processors the device has
---@field systemMemorySize integer The device's memory in megabytes
SystemInfo = {}

--- Serves the sprites of atlas bundles by name
---@class TPAtlasManager : Manager
TPAtlasManager = {}
--- The sprite of the atlas bundle, loading the atlas first; nil if absent
---@param abname string
---@param sprName string
---@return Sprite
function TPAtlasManager:GetSprite(abname, sprName) end
--- Loads the atlas; a list of name, sprite pairs, or nil
---@param abname string
---@return any
function TPAtlasManager:LoadAtlas(abname) end
--- Unloads every atlas, the last loaded first
function TPAtlasManager:UnloadAllAtlas() end
--- Releases the atlas and unloads its bundle
---@param abname string
function TPAtlasManager:UnloadAtlas(abname) end

--- Draws a text in a font
---@class Text : Graphic
---@field alignment integer Where the text sits in the rectangle, a TextAnchor value
---@field fontSize integer The font size in points
---@field fontStyle integer Normal, bold, italic or both
---@field horizontalOverflow integer Whether long lines wrap or run past the rectangle
---@field lineSpacing number The space between lines, as a multiple of the font's
---@field preferredHeight number The height the text needs at the rectangle's width
---@field preferredWidth number The width the text needs unwrapped
---@field resizeTextForBestFit boolean Shrinks the font so the text fits
---@field supportRichText boolean Whether markup tags (<b>, <color>) are read
---@field text string The text it shows
---@field verticalOverflow integer Whether lines past the bottom are cut or drawn
Text = {}

--- A text or binary file loaded as an asset
---@class TextAsset : Object
---@field bytes string The content as bytes
---@field text string The content as text
TextAsset = {}

--- Shrinks the object as its text grows past maxLength
---@class TextAutoScale : MonoBehaviour
---@field maxLength integer Characters that fit unscaled
---@field unitScale number Scale taken off per extra character
TextAutoScale = {}

--- A text that counts from one number to another in about half a second
---@class TextRoll : Text
---@field m_Cur integer The number shown
---@field m_IsBegin boolean Whether it is counting
---@field m_Target integer The number it counts to
TextRoll = {}
--- Counts from cur to target
---@param cur integer
---@param target integer
function TextRoll:ChangeText(cur, target) end

--- Widens the gaps between a text's letters
---@class TextSpacing : BaseMeshEffect
---@field _textSpacing number The extra room after each letter, in UI units
TextSpacing = {}

--- Colours every letter from its top to its bottom edge
---@class TextVerticalGradientTwoColor : BaseMeshEffect
---@field colorBottom Color The colour of each letter's bottom edge
---@field colorTop Color The colour of each letter's top edge
TextVerticalGradientTwoColor = {}

--- An image in memory, pixel by pixel
---@class Texture2D : Object
---@field height integer Height in pixels
---@field isReadable boolean Whether the pixels may be read back
---@field width integer Width in pixels
Texture2D = {}
function Texture2D:Apply() end
---@param a1 boolean
function Texture2D:Apply(a1) end
--- The image as PNG bytes
---@return string
function Texture2D:EncodeToPNG() end
--- The colour at a pixel, clamped to the edges
---@param x integer
---@param y integer
---@return Color
function Texture2D:GetPixel(x, y) end
---@return table
function Texture2D:GetPixels() end
---@return table
function Texture2D:GetPixels32() end
---@param a1 string
---@return boolean
function Texture2D:LoadImage(a1) end
---@param a1 Rect
---@param a2 integer
---@param a3 integer
function Texture2D:ReadPixels(a1, a2, a3) end
---@param a1 integer
---@param a2 integer
---@return boolean
function Texture2D:Resize(a1, a2) end
--- Sets the colour of a pixel
---@param x integer
---@param y integer
---@param color Color
function Texture2D:SetPixel(x, y, color) end
---@param a1 table
---@return boolean
function Texture2D:SetPixels(a1) end
---@param a1 table
---@return boolean
function Texture2D:SetPixels32(a1) end

--- The frame clock: frame times, total times and time scale
---@class Time
---@field deltaTime number Seconds the last frame took, scaled by timeScale
---@field fixedDeltaTime number Seconds between fixed steps
---@field fixedTime number Scaled seconds at the latest fixed step
---@field frameCount integer Frames run since start-up
---@field maximumDeltaTime number The longest a frame's deltaTime may read
---@field realtimeSinceStartup number Wall-clock seconds since start-up, read now
---@field smoothDeltaTime number deltaTime smoothed over recent frames
---@field time number Scaled seconds since start-up, as of this frame
---@field timeScale number How fast scaled time runs (1 normal, 0 paused)
---@field unscaledDeltaTime number Seconds the last frame took, unscaled
---@field unscaledTime number Unscaled seconds since start-up, as of this frame
Time = {}

--- An on/off control, alone or in a ToggleGroup
---@class Toggle : Selectable
---@field graphic Graphic The graphic shown while it is on
---@field group ToggleGroup The group it belongs to, or nil
---@field isOn boolean Whether it is on; setting it calls the listeners when it changes
---@field m_OnValueChanged table Template listeners [[object, "Method", arg?], ...]: methods in the same tree, called with arg or the new state
---@field onValueChanged any event: Called with the new state when it changes; Remove clears every listener added at run time
Toggle = {}
--- Sets it on or off without calling the listeners
---@param value boolean
function Toggle:SetIsOnWithoutNotify(value) end

--- Keeps at most one of its toggles on
---@class ToggleGroup : UIBehaviour
---@field allowSwitchOff boolean Whether every toggle may be off
ToggleGroup = {}
--- Whether one of its toggles is on
---@return boolean
function ToggleGroup:AnyTogglesOn() end
--- Turns every toggle off, calling their listeners
function ToggleGroup:SetAllTogglesOff() end

--- One finger on the screen, as Input.GetTouch reads it
---@class Touch : Object
---@field deltaPosition Vector2 How far the finger moved since the last frame
---@field deltaTime number Seconds since the finger last moved
---@field fingerId integer The finger's number, the same while it stays down
---@field phase integer The touch's TouchPhase
---@field position Vector2 Where the finger is, in screen pixels
---@field rawPosition Vector2 Where the finger is, unfiltered, in screen pixels
---@field tapCount integer How many quick taps this touch makes
Touch = {}

--- An object's place in the scene tree: its parent and children
---@class Transform : Component
---@field childCount integer How many children this Transform has
---@field eulerAngles Vector3 World rotation as angles in degrees
---@field forward Vector3 The world direction of the local z axis
---@field localEulerAngles Vector3 Rotation relative to the parent as angles in degrees
---@field localPosition Vector3 Position relative to the parent
---@field localRotation Quaternion Rotation relative to the parent
---@field localScale Vector3 Scale relative to the parent
---@field parent Transform The parent Transform, or nil at a root; setting it keeps the world position
---@field position Vector3 Position in the world
---@field right Vector3 The world direction of the local x axis
---@field root Transform The topmost Transform above this one
---@field rotation Quaternion Rotation in the world
---@field up Vector3 The world direction of the local y axis
Transform = {}
--- Makes every child a root
function Transform:DetachChildren() end
--- The descendant at this name or slash-separated path, or nil
---@param path string
---@return Transform
function Transform:Find(path) end
--- The child at this index, from 0
---@param index integer
---@return Transform
function Transform:GetChild(index) end
--- This Transform's index among its parent's children
---@return integer
function Transform:GetSiblingIndex() end
--- A world direction in local space, unscaled
---@param direction Vector3
---@return Vector3
function Transform:InverseTransformDirection(direction) end
--- A world point in local space
---@param point Vector3
---@return Vector3
function Transform:InverseTransformPoint(point) end
--- Whether this is the given Transform or below it
---@param parent Transform
---@return boolean
function Transform:IsChildOf(parent) end
--- Moves first among its siblings
function Transform:SetAsFirstSibling() end
--- Moves last among its siblings
function Transform:SetAsLastSibling() end
--- Moves under a new parent (nil: a root), keeping the world position
---@param parent Transform
---@return boolean
function Transform:SetParent(parent) end
--- Moves under a new parent; worldPositionStays keeps the world position
---@param parent Transform
---@param worldPositionStays boolean
---@return boolean
function Transform:SetParent(parent, worldPositionStays) end
--- Moves to this index among its siblings
---@param index integer
function Transform:SetSiblingIndex(index) end
--- A local direction in world space, unscaled
---@param direction Vector3
---@return Vector3
function Transform:TransformDirection(direction) end
--- A local point in world space
---@param point Vector3
---@return Vector3
function Transform:TransformPoint(point) end

---@class Tween : Object
---@field duration number
---@field elapsed number
Tween = {}
function Tween:Complete() end
---@return boolean
function Tween:IsActive() end
---@return boolean
function Tween:IsPlaying() end
function Tween:Kill() end
---@param a1 boolean
function Tween:Kill(a1) end
---@param a1 function
---@return Tween
function Tween:OnComplete(a1) end
---@param a1 function
---@return Tween
function Tween:OnStart(a1) end
---@param a1 function
---@return Tween
function Tween:OnUpdate(a1) end
function Tween:Pause() end
function Tween:Play() end
---@param a1 number
---@return Tween
function Tween:SetDelay(a1) end
---@param a1 any
---@return Tween
function Tween:SetEase(a1) end
---@param a1 integer
---@return Tween
function Tween:SetLoops(a1) end
---@param a1 integer
---@param a2 integer
---@return Tween
function Tween:SetLoops(a1, a2) end
---@param a1 boolean
---@return Tween
function Tween:SetSnapping(a1) end
---@param a1 boolean
---@return Tween
function Tween:SetUnscaled(a1) end

---@class Tweens
Tweens = {}
---@param a1 Object
---@return integer
function Tweens.Complete(a1) end
---@param a1 Object
---@return integer
function Tweens.Count(a1) end
---@param a1 Graphic
---@param a2 number
---@param a3 number
---@return Tween
function Tweens.Fade(a1, a2, a3) end
--- Fades a canvas group's alpha to `alpha` over `duration` seconds
---@param group CanvasGroup
---@param alpha number
---@param duration number
---@return Tween
function Tweens.FadeGroup(group, alpha, duration) end
---@param a1 number
---@param a2 number
---@param a3 number
---@param a4 function
---@return Tween
function Tweens.Float(a1, a2, a3, a4) end
---@param a1 Object
---@return integer
function Tweens.Kill(a1) end
---@param a1 Object
---@param a2 boolean
---@return integer
function Tweens.Kill(a1, a2) end
---@param a1 boolean
---@return integer
function Tweens.KillAll(a1) end
---@param a1 Transform
---@param a2 Vector3
---@param a3 number
---@return Tween
function Tweens.Move(a1, a2, a3) end
---@param a1 Transform
---@param a2 Vector3
---@param a3 number
---@return Tween
function Tweens.MoveLocal(a1, a2, a3) end
---@param a1 Object
---@return integer
function Tweens.Pause(a1) end
---@param a1 Object
---@return integer
function Tweens.Play(a1) end
---@param a1 Transform
---@param a2 Vector3
---@param a3 number
---@return Tween
function Tweens.Scale(a1, a2, a3) end
---@return Sequence
function Tweens.Sequence() end
---@param a1 RectTransform
---@param a2 Vector2
---@param a3 number
---@return Tween
function Tweens.Slide(a1, a2, a3) end
---@param a1 Graphic
---@param a2 Color
---@param a3 number
---@return Tween
function Tweens.Tint(a1, a2, a3) end
---@param a1 Object
---@param a2 function
---@param a3 function
---@param a4 number
---@param a5 number
---@return Tween
function Tweens.To(a1, a2, a3, a4, a5) end
---@param a1 Transform
---@param a2 Quaternion
---@param a3 number
---@return Tween
function Tweens.Turn(a1, a2, a3) end
---@param a1 AudioSource
---@param a2 number
---@param a3 number
---@return Tween
function Tweens.Volume(a1, a2, a3) end

UI = {}

UI.Extension = {}

--- Colours every letter from its top through its middle to its bottom
---@class UI.Extension.TextVerticalGradientThreeColor : BaseMeshEffect
---@field MultiplyTextColor boolean Tints the text's own colours instead of replacing them
---@field colorBottom Color The colour of each letter's bottom edge
---@field colorCenter Color The colour across each letter's middle
---@field colorTop Color The colour of each letter's top edge
UI.Extension.TextVerticalGradientThreeColor = {}

--- Base of every UI component
---@class UIBehaviour : MonoBehaviour
---@field rectTransform RectTransform Its object's RectTransform
UIBehaviour = {}
--- Whether it is enabled and on an active object
---@return boolean
function UIBehaviour:IsActive() end

--- A click callback that ignores multi-touch
---@class UIClickHandler : MonoBehaviour
---@field onPointerClick any event: Called on a single-finger click
UIClickHandler = {}
--- The handler on the object, added when missing
---@param go GameObject
---@return UIClickHandler
function UIClickHandler.Get(go) end
--- The handler on the object, added when missing (sound is ignored)
---@param go GameObject
---@param sound boolean
---@return UIClickHandler
function UIClickHandler.Get(go, sound) end
--- The handler on the transform's object, added when missing
---@param transform Transform
---@return UIClickHandler
function UIClickHandler.Get(transform) end
--- The handler on the transform's object, added when missing (sound is ignored)
---@param transform Transform
---@param sound boolean
---@return UIClickHandler
function UIClickHandler.Get(transform, sound) end
--- Drops every click callback; with true, destroys the handler too
---@param isDestroy boolean
function UIClickHandler:RemoveAllHandler(isDestroy) end

--- Shrinks the particle systems below it on screens narrower than 9:16
---@class UIParticleScale : MonoBehaviour
UIParticleScale = {}

--- Flips an image through a list of sprites
---@class UISpriteAnimation : MonoBehaviour
---@field AutoPlay boolean Whether it plays at start
---@field FPS number Frames per second
---@field Foward boolean Whether it plays forwards
---@field FrameCount integer Number of frames
---@field IsPlaying boolean Whether it plays
---@field Loop boolean Whether it wraps at the ends
---@field SpriteFrames table The frames
UISpriteAnimation = {}
--- Stops where it is
function UISpriteAnimation:Pause() end
--- Plays forwards
function UISpriteAnimation:Play() end
--- Plays backwards
function UISpriteAnimation:PlayReverse() end
--- Plays on after a pause
function UISpriteAnimation:Resume() end
--- Shows the first frame and plays forwards
function UISpriteAnimation:Rewind() end
--- Shows one frame
---@param idx integer
function UISpriteAnimation:SetSprite(idx) end
--- Shows the first frame and stops
function UISpriteAnimation:Stop() end

--- Scales a label down while its text is wider than Width
---@class UITextScale : MonoBehaviour
---@field ImgVersize number The height the upward move is measured against
---@field IsConVer integer 2 also moves a scaled label up by the height it lost
---@field PosY number The label's local y at start
---@field Width integer The widest the label may show, in UI units
---@field curWidth number The widest text it has scaled for since the label last fitted
---@field m_CSF Component The size fitter it added at start, or nil
---@field m_beginScale Vector3 The label's scale at start, restored when the text fits
UITextScale = {}

---@class UUIDTool : MonoBehaviour
---@field uuid string
UUIDTool = {}
---@param a1 string
function UUIDTool.SetUUID(a1) end

---@class UniClipboard
UniClipboard = {}
---@return string
function UniClipboard.GetText() end
---@param a1 string
function UniClipboard.SetText(a1) end

--- The start-up screen: the update's progress bar, status lines and one tip button
---@class UpdatePanel : LuaBehaviour
---@field BarPanel Slider The progress bar, 0 to 1
---@field BarText Text The status line over the bar
---@field LoadText Text The line of the checking phase
---@field TipsButton Button The tip box's only button
---@field loadTextLen integer How many loading texts there are
---@field m_CurCount integer Steps done in the current phase
---@field m_CurFileCount integer Files downloaded
---@field m_TotalCount integer The current phase's total: steps, or bytes
---@field m_fileCount integer Files to download
---@field tipMessageBox GameObject The tip box
---@field tipsText Text The tip box's message
UpdatePanel = {}
--- The tip button's action: retry, or fetch the new package
function UpdatePanel:TipsButtonFun() end
--- A random loading text
---@return string
function UpdatePanel:getRandomLoadText() end
--- Shows or hides the tip box; a non-empty text replaces its message
---@param show boolean
---@param text string
function UpdatePanel:tipMessageBoxActivite(show, text) end

--- Helpers for paths, files, hashing, time, the scene tree, the device and calling Lua
---@class Util : MonoBehaviour
---@field DataPath string The writable data folder, ending in "/"
---@field DateTimeString string The local time as year_month_day_hour_minute_second
---@field IsWifi boolean Whether the network is reachable through Wi-Fi or cable
---@field NetAvailable boolean Whether the network is reachable at all
---@field isApplePlatform boolean Whether it runs on macOS or iOS
---@field loseFocusTime number The time stamp when focus was last lost
Util = {}
--- The packaged read-only content folder, as a file path ending in "/"
---@return string
function Util.AppContentPath() end
--- The packaged content folder as a URL for web requests
---@return string
function Util.AppContentPathWWW() end
--- Calls module.func in Lua with a list of arguments; its results, or nil
---@param module string
---@param func string
---@param args table
---@return any
function Util.CallMethod(module, func, args) end
--- Calls module.func in Lua; its results, or nil
---@param module string
---@param func string
---@return any
function Util.CallMethod(module, func) end
--- The network code: 1 none, 2 Wi-Fi or cable, 3 carrier
---@return integer
function Util.CheckNetWork() end
--- A development check in the editor: 0 fine, -1 no packaged content, -2 no binding code
---@return integer
function Util.CheckRuntimeFile() end
--- The object at a relative path below an object or transform, or nil
---@param obj Object
---@param path string
---@return GameObject
function Util.Child(obj, path) end
--- Destroys every child of an object or transform
---@param obj Object
function Util.ClearChild(obj) end
--- Frees unused assets and runs a full Lua collection
function Util.ClearMemory() end
--- The interface language: 1 Chinese, 2 English (the "Language" preference first)
---@return integer
function Util.CurSystemLanguage() end
--- A 32-bit hash of the current local time
---@return integer
function Util.DateTimeToInt() end
--- Quits the application on Android; nothing elsewhere
function Util.ExitApp() end
--- The file in the data folder, else the first match of the pattern below the packaged folder, or ""
---@param fileName string
---@param extName string
---@return string
function Util.FilePath(fileName, extName) end
--- The file's length in bytes, 0 when it cannot be read
---@param file string
---@return number
function Util.FileSize(file) end
--- A value converted to a number rounded to 2 decimals
---@param value any
---@return number
function Util.Float(value) end
--- The device code, kept for the run after the first call
---@return string
function Util.GetEquipmentCode() end
--- The whole file as text, or "" when it cannot be read
---@param path string
---@return string
function Util.GetFileText(path) end
--- The platform code: 0 web, 1 Windows, 2 Android, 3 iOS, 4 other, 5 editor
---@return integer
function Util.GetRunPlatform() end
--- Milliseconds since 1970 (UTC)
---@return integer
function Util.GetTime() end
--- Milliseconds since 1970 (UTC), as a number
---@return number
function Util.GetTimeStamp() end
--- A value converted to a 32-bit integer
---@param value any
---@return integer
function Util.Int(value) end
--- Opens a scrambled bundle file, or nil
---@param path string
---@return AssetBundle
function Util.LoadFromFile(path) end
--- Starts opening a scrambled bundle file; yield the request
---@param path string
---@return AssetBundleCreateRequest
function Util.LoadFromFileAsync(path) end
--- A URL of this file in the data folder
---@param fileName string
---@return string
function Util.LocalPathForWWW(fileName) end
--- Writes a line to the file log
---@param str string
function Util.Log(str) end
--- Writes a debug line to the file log (at the log level)
---@param str string
function Util.LogDebug(str) end
--- Writes a look line to the file log (at the log level)
---@param str string
function Util.LogDebugLook(str) end
--- Writes an error to the file log
---@param str string
function Util.LogError(str) end
--- Writes a warning to the file log
---@param str string
function Util.LogWarning(str) end
--- A value converted to a 64-bit integer
---@param value any
---@return integer
function Util.Long(value) end
--- The object at a relative path below an object's parent, or nil
---@param obj Object
---@param path string
---@return GameObject
function Util.Peer(obj, path) end
--- A random number from min to max, both included
---@param min number
---@param max number
---@return number
function Util.RandomFloat(min, max) end
--- A random integer from min up to but not including max
---@param min integer
---@param max integer
---@return integer
function Util.RandomInt(min, max) end
--- A text's UTF-8 bytes
---@param str string
---@return string
function Util.StringToBytes(str) end
--- The text after its last "_" (all of it without one)
---@param uid string
---@return string
function Util.Uid(uid) end
--- Scrambled bytes restored (unchanged when they are not scrambled)
---@param bytes string
---@return string
function Util.byteDecoding(bytes) end
--- The bytes scrambled (unchanged when they already are)
---@param bytes string
---@return string
function Util.byteEncoding(bytes) end
--- The MD5 of a text's UTF-8 bytes, as 32 lower-case hex digits
---@param source string
---@return string
function Util.md5(source) end
--- The MD5 of a file, as 32 lower-case hex digits; raises an error when it cannot be read
---@param file string
---@return string
function Util.md5file(file) end
--- The scrambler's decoding key
---@return string
function Util.yyyd() end
--- The scrambler's encoding key
---@return string
function Util.yyye() end

--- Children one under another, top down
---@class VerticalLayoutGroup : HorizontalOrVerticalLayoutGroup
VerticalLayoutGroup = {}

--- Base of a view that listens to the facade's messages
---@class View : Base
View = {}

--- A web request: yield it in a routine until isDone, then read text or bytes
---@class WWW : Object
---@field bytes string The response as bytes
---@field bytesDownloaded integer How many bytes have arrived
---@field error string Why it failed, or empty
---@field isDone boolean Whether the request has finished
---@field progress number How far the download is, 0 to 1
---@field text string The response as text
---@field url string The address requested
WWW = {}
--- Cancels the request and frees it
function WWW:Dispose() end

---@class YsdkCallback
YsdkCallback = {}
function YsdkCallback.AutoLogin() end
---@param a1 string
function YsdkCallback.CopyClipBoardContent(a1) end
---@return string
function YsdkCallback.GetClipBoardContent() end
---@param a1 string
---@param a2 integer
function YsdkCallback.Init360UserInfo(a1, a2) end
---@param a1 integer
function YsdkCallback.JieTuShareAndroid(a1) end
function YsdkCallback.Login360() end
---@param a1 integer
function YsdkCallback.LoginByQQorWX(a1) end
function YsdkCallback.LoginOut() end
function YsdkCallback.LoginOutThird() end
function YsdkCallback.LoginThird() end
function YsdkCallback.RegisterBatteryReceiver() end
---@param a1 string
---@param a2 integer
function YsdkCallback.ShareEWMAndroid(a1, a2) end
function YsdkCallback.Switch360Account() end
function YsdkCallback.SwitchAccountThird() end
function YsdkCallback.SwitchLoginBD() end
function YsdkCallback.WXLoginByAndroid() end
---@param a1 integer
---@param a2 string
---@param a3 string
---@param a4 string
function YsdkCallback.WXShare(a1, a2, a3, a4) end

--- One game of the catalogue: its package, content URLs and hall display flags
---@class configData : Object
---@field abName string The game's package name
---@field backUrl1 string The package's first backup base URL
---@field backUrl2 string The package's second backup base URL
---@field enabled boolean Whether the game can be entered
---@field hot_mark boolean Whether the game carries the "hot" mark
---@field index integer The game's position in the hall
---@field level integer The level the game needs
---@field name string The game's name
---@field new_mark boolean Whether the game carries the "new" mark
---@field show boolean Whether the hall shows the game
---@field tips string A tip text shown with the game
---@field url string The package's primary base URL
configData = {}

--- The axis a carousel moves along
---@enum AxisType
AxisType = { Horizontal = 0, Vertical = 1, }

---@enum CameraClearFlags
CameraClearFlags = { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4, }

--- How a canvas scaler sizes the canvas
---@enum CanvasScaler.ScaleMode
CanvasScaler.ScaleMode = { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2, }

--- The scroll axis of a pooled list
---@enum CircularScrollView.e_Direction
CircularScrollView.e_Direction = { Horizontal = 0, Vertical = 1, }

--- How a fitter sizes one axis
---@enum ContentSizeFitter.FitMode
ContentSizeFitter.FitMode = { Unconstrained = 0, MinSize = 1, PreferredSize = 2, }

---@enum Ease
Ease = { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, InCubic = 4, OutCubic = 5, InOutCubic = 6, InSine = 7, OutSine = 8, InOutSine = 9, InExpo = 10, OutExpo = 11, InOutExpo = 12, InBack = 13, OutBack = 14, InOutBack = 15, InElastic = 16, OutElastic = 17, InOutElastic = 18, InBounce = 19, OutBounce = 20, InOutBounce = 21, }

--- How fog thickens with distance
---@enum FogMode
FogMode = { Linear = 1, Exponential = 2, ExponentialSquared = 3, }

---@enum ForceMode
ForceMode = { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5, }

---@enum ForceMode2D
ForceMode2D = { Force = 0, Impulse = 1, }

--- The axis a Gradient blends along
---@enum GradientType
GradientType = { Horizontal = 0, Vertical = 1, }

--- The way a grid fills first
---@enum GridLayoutGroup.Axis
GridLayoutGroup.Axis = { Horizontal = 0, Vertical = 1, }

--- What fixes a grid's cell count
---@enum GridLayoutGroup.Constraint
GridLayoutGroup.Constraint = { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2, }

--- The corner a grid's first cell goes in
---@enum GridLayoutGroup.Corner
GridLayoutGroup.Corner = { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3, }

--- How a Filled image grows: as a bar or as a sweep
---@enum Image.FillMethod
Image.FillMethod = { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4, }

--- How an image draws its sprite
---@enum Image.Type
Image.Type = { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, }

--- The keys scripts can test
---@enum KeyCode
KeyCode = { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Alpha0 = 48, Alpha1 = 49, A = 97, D = 100, S = 115, W = 119, UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276, Home = 278, F1 = 282, Menu = 319, }

--- The level of a console line
---@enum LogType
LogType = { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4, }

--- The step auto-play adds to the index
---@enum LoopDirType
LoopDirType = { RightOrUp = -1, LeftOrDown = 1, }

---@enum LoopType
LoopType = { Restart = 0, Yoyo = 1, }

--- How the device reaches the network
---@enum NetworkReachability
NetworkReachability = { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2, }

---@enum ParticleSystemScalingMode
ParticleSystemScalingMode = { Hierarchy = 0, Local = 1, Shape = 2, }

---@enum ParticleSystemShapeType
ParticleSystemShapeType = { Point = 0, Cone = 1, Sphere = 2, Circle = 3, }

---@enum ParticleSystemSimulationSpace
ParticleSystemSimulationSpace = { Local = 0, World = 1, }

--- Mouse buttons of pointer events
---@enum PointerEventData.InputButton
PointerEventData.InputButton = { Left = 0, Right = 1, Middle = 2, }

--- Where a canvas draws: over the screen, before a camera or in the world
---@enum RenderMode
RenderMode = { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2, }

---@enum RigidbodyType2D
RigidbodyType2D = { Dynamic = 0, Kinematic = 1, Static = 2, }

--- How scrolled content stops at its edges
---@enum ScrollRect.MovementType
ScrollRect.MovementType = { Unrestricted = 0, Elastic = 1, Clamped = 2, }

--- Where a text sits in its rectangle
---@enum TextAnchor
TextAnchor = { UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8, }

--- What a touch did this frame
---@enum TouchPhase
TouchPhase = { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4, }

--- The panel manager's four UI layers
---@enum UILayer
UILayer = { Layer1 = 1, Layer2 = 2, Layer3 = 3, Layer4 = 4, }

--- What a clip does at its end
---@enum WrapMode
WrapMode = { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3, }

--- The levels of the file log
---@enum emLogType
emLogType = { typeError = 0, typeWarning = 1, typeLog = 2, typeDebug = 3, }

