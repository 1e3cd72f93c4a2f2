---@meta
-- Editor annotations generated from the reflection registry; do not edit.

function StartCoroutine(...) end
function WaitForSeconds(...) end
function WaitForFixedUpdate(...) end
function WaitForEndOfFrame(...) end
function Yield(...) end
function StopCoroutine(...) end
function WrapLuaCoroutine(...) end

---@class AppConst
---@field AdUrl string
---@field AppName string
---@field AppPrefix string
---@field AssetDir string
---@field BulidSvnVer string
---@field Channel_id_CS string
---@field CommonSoundBundleName string
---@field ConfigUrl string
---@field CurVersion string
---@field DebugMode integer
---@field DownloadUrl string
---@field FrameworkRoot string
---@field GameFrameRate integer
---@field Global_UI string
---@field Key string
---@field LoadAssetBundlePath string
---@field LoginUrl1 string
---@field LoginUrl2 string
---@field LoginUrl3 string
---@field LoginUrl4 string
---@field LoginUrl5 string
---@field LoginUrl6 string
---@field LuaBundleMode boolean
---@field LuaByteMode boolean
---@field LuaTempDir string
---@field MianAssetBundleInfo string
---@field MianCtrlName string
---@field SocketAddress string
---@field SocketPort integer
---@field SoundBundleName string
---@field TimerInterval integer
---@field UpdateMode boolean
---@field UserId string
---@field VerUrl string
---@field WebUrl string
---@field WebUrl1 string
---@field WebUrl2 string
---@field gameLuauseStr1 string
---@field gameLuauseStr2 string
---@field isDownLoadSource boolean
---@field isNeedToDown boolean
---@field luaAsset string
AppConst = {}

---@class Application
---@field companyName string
---@field dataPath string
---@field identifier string
---@field internetReachability integer
---@field isEditor boolean
---@field isMobilePlatform boolean
---@field isPlaying boolean
---@field persistentDataPath string
---@field platform integer
---@field productName string
---@field streamingAssetsPath string
---@field systemLanguage integer
---@field targetFrameRate integer
---@field temporaryCachePath string
---@field version string
Application = {}
---@param a1 string
function Application.OpenURL(a1) end
function Application.Quit() end
---@param a1 integer
function Application.Quit(a1) end

---@class AssetBundle : Object
AssetBundle = {}
---@param a1 string
---@return boolean
function AssetBundle:Contains(a1) end
---@return table
function AssetBundle:GetAllAssetNames() end
---@return table
function AssetBundle:LoadAllAssets() end
---@param a1 string
---@return table
function AssetBundle:LoadAllAssets(a1) end
---@param a1 string
---@return Object
function AssetBundle:LoadAsset(a1) end
---@param a1 string
---@param a2 string
---@return Object
function AssetBundle:LoadAsset(a1, a2) end
---@param a1 string
---@return AssetBundle
function AssetBundle.LoadFromMemory(a1) end
---@param a1 boolean
function AssetBundle:Unload(a1) end

---@class AssetBundleCreateRequest : Object
---@field assetBundle AssetBundle
---@field isDone boolean
---@field progress number
AssetBundleCreateRequest = {}

---@class AudioClip : Object
---@field channels integer
---@field frequency integer
---@field length number
---@field samples integer
AudioClip = {}

---@class AxisEventData : BaseEventData
---@field moveDir integer
---@field moveVector Vector2
AxisEventData = {}

---@class Base : MonoBehaviour
Base = {}

---@class BaseEventData : Object
---@field selectedObject GameObject
---@field used boolean
BaseEventData = {}
function BaseEventData:Use() end

---@class Behaviour : Component
---@field enabled boolean
---@field isActiveAndEnabled boolean
Behaviour = {}

---@class Button : Selectable
---@field m_OnClick table
---@field onClick any event
Button = {}
function Button:Press() end

---@class ButtonDragHandle : MonoBehaviour
ButtonDragHandle = {}

---@class ButtonLongPress : UIBehaviour
---@field holdTime number
---@field isRepeat boolean
---@field repeatRate number
---@field onLongPress any event
ButtonLongPress = {}

---@class ButtonPressDown : UIBehaviour
---@field onLongPress any event
ButtonPressDown = {}

---@class ButtonPressUp : UIBehaviour
---@field onLongPress any event
ButtonPressUp = {}

---@class ByteBuffer : Object
ByteBuffer = {}
---@return ByteBuffer
function ByteBuffer:Clone() end
function ByteBuffer:Close() end
function ByteBuffer:Flush() end
---@return any
function ByteBuffer:ReadBuffer() end
---@return integer
function ByteBuffer:ReadByte() end
---@return string
function ByteBuffer:ReadBytes() end
---@return number
function ByteBuffer:ReadDouble() end
---@return number
function ByteBuffer:ReadFloat() end
---@return integer
function ByteBuffer:ReadInt() end
---@return integer
function ByteBuffer:ReadLong() end
---@return integer
function ByteBuffer:ReadShort() end
---@return string
function ByteBuffer:ReadString() end
---@return string
function ByteBuffer:ToBytes() end
---@param a1 string
function ByteBuffer:WriteBuffer(a1) end
---@param a1 integer
function ByteBuffer:WriteByte(a1) end
---@param a1 string
function ByteBuffer:WriteBytes(a1) end
---@param a1 number
function ByteBuffer:WriteDouble(a1) end
---@param a1 number
function ByteBuffer:WriteFloat(a1) end
---@param a1 integer
function ByteBuffer:WriteInt(a1) end
---@param a1 integer
function ByteBuffer:WriteLong(a1) end
---@param a1 string
function ByteBuffer:WriteLong(a1) end
---@param a1 integer
function ByteBuffer:WriteShort(a1) end
---@param a1 string
function ByteBuffer:WriteString(a1) end

---@class Canvas : UIBehaviour
---@field isRootCanvas boolean
---@field overrideSorting boolean
---@field pixelPerfect boolean
---@field referencePixelsPerUnit number
---@field renderMode integer
---@field rootCanvas Canvas
---@field scaleFactor number
---@field sortingOrder integer
Canvas = {}

---@class CanvasScaler : UIBehaviour
---@field matchWidthOrHeight number
---@field referencePixelsPerUnit number
---@field referenceResolution Vector2
---@field scaleFactor number
---@field screenMatchMode integer
---@field uiScaleMode integer
CanvasScaler = {}

---@class Component : Object
---@field gameObject GameObject
---@field tag string
---@field transform Transform
Component = {}
---@param a1 string
---@return boolean
function Component:CompareTag(a1) end
---@param a1 string
---@return Component
function Component:GetComponent(a1) end
---@param a1 string
---@param a2 string
---@return boolean
function Component:SendMessage(a1, a2) end
function Component:StopAllCoroutines() end

---@class Debug
Debug = {}
---@param a1 any
function Debug.Log(a1) end
---@param a1 any
function Debug.LogError(a1) end
---@param a1 any
function Debug.LogException(a1) end
---@param a1 any
function Debug.LogWarning(a1) end

---@class DebugLog
---@field fileName string
---@field formatData string
---@field isShowError boolean
---@field isShowLog boolean
---@field isShowWarning boolean
---@field isWriteError boolean
---@field isWriteLog boolean
---@field isWriteWarning boolean
---@field logPath string
DebugLog = {}
---@param a1 string
---@param a2 string
---@param a3 string
function DebugLog.CreateFile(a1, a2, a3) end
---@param a1 string
function DebugLog.Log(a1) end
---@param a1 string
function DebugLog.LogDebug(a1) end
---@param a1 string
function DebugLog.LogDebugLook(a1) end
---@param a1 string
function DebugLog.LogError(a1) end
---@param a1 string
function DebugLog.LogWarning(a1) end
---@param a1 boolean
function DebugLog.PrintLogToFile(a1) end
---@param a1 boolean
function DebugLog.ShowLog(a1) end

---@class DownProject : MonoBehaviour
---@field file_SaveUrl string
---@field text1 Text
---@field text2 Text
---@field text3 Text
DownProject = {}
---@param a1 string
---@param a2 string
---@param a3 boolean
function DownProject:Begin(a1, a2, a3) end
---@param a1 string
---@param a2 boolean
---@return boolean
function DownProject:InstallAPK(a1, a2) end
---@param a1 string
---@param a2 boolean
function DownProject:Setup(a1, a2) end

---@class DownloadUrlManager : Object
---@field Instance DownloadUrlManager
---@field abName string
---@field ctrlName string
---@field url string
---@field url1 string
---@field url2 string
DownloadUrlManager = {}
function DownloadUrlManager:ClearAllGameData() end
---@param a1 string
---@return configData
function DownloadUrlManager:GetGameDataByABName(a1) end
---@param a1 string
---@return configData
function DownloadUrlManager:GetGameDataByName(a1) end
---@return string
function DownloadUrlManager:GetJsonString() end
---@param a1 string
---@param a2 configData
function DownloadUrlManager:SetGameData(a1, a2) end

---@class EffectPoint : MonoBehaviour
---@field Instance EffectPoint
---@field _instance EffectPoint
---@field url string
EffectPoint = {}
---@param a1 string
---@param a2 string
function EffectPoint:SendEffectPoint(a1, a2) end

---@class EventSystem : UIBehaviour
---@field current EventSystem
---@field currentSelectedGameObject GameObject
---@field pixelDragThreshold integer
EventSystem = {}
---@return boolean
function EventSystem:IsPointerOverGameObject() end
---@param a1 GameObject
function EventSystem:SetSelectedGameObject(a1) end

---@class EventTriggerListener : MonoBehaviour
---@field onBeginDrag function
---@field onCancel function
---@field onDeselect function
---@field onDrag function
---@field onDrop function
---@field onEndDrag function
---@field onInitializePotentialDrag function
---@field onMove function
---@field onPointerClick function
---@field onPointerDown function
---@field onPointerEnter function
---@field onPointerExit function
---@field onPointerUp function
---@field onScroll function
---@field onSelect function
---@field onSubmit function
---@field onUpdateSelected function
EventTriggerListener = {}
---@param a1 GameObject
---@return EventTriggerListener
function EventTriggerListener.Get(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnBeginDrag(a1) end
---@param a1 BaseEventData
function EventTriggerListener:OnCancel(a1) end
---@param a1 BaseEventData
function EventTriggerListener:OnDeselect(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnDrag(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnDrop(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnEndDrag(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnInitializePotentialDrag(a1) end
---@param a1 AxisEventData
function EventTriggerListener:OnMove(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnPointerClick(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnPointerDown(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnPointerEnter(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnPointerExit(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnPointerUp(a1) end
---@param a1 PointerEventData
function EventTriggerListener:OnScroll(a1) end
---@param a1 BaseEventData
function EventTriggerListener:OnSelect(a1) end
---@param a1 BaseEventData
function EventTriggerListener:OnSubmit(a1) end
---@param a1 BaseEventData
function EventTriggerListener:OnUpdateSelected(a1) end

---@class ExWWW
---@field t1 string
---@field t2 string
ExWWW = {}
---@param a1 string
---@return WWW
function ExWWW.WWW(a1) end
---@param a1 string
---@param a2 table
---@return WWW
function ExWWW.WWW(a1, a2) end

Framework = {}

---@class Framework.LuaBehaviour : View
---@field srb Vector2
Framework.LuaBehaviour = {}
---@param a1 GameObject
---@param a2 function
function Framework.LuaBehaviour:AddClick(a1, a2) end
---@param a1 GameObject
---@param a2 function
---@param a3 boolean
function Framework.LuaBehaviour:AddClick(a1, a2, a3) end
---@param a1 GameObject
---@param a2 function
function Framework.LuaBehaviour:AddLongPress(a1, a2) end
---@param a1 GameObject
---@param a2 function
function Framework.LuaBehaviour:AddPressDown(a1, a2) end
---@param a1 GameObject
---@param a2 function
function Framework.LuaBehaviour:AddPressUp(a1, a2) end
---@param a1 GameObject
---@param a2 function
---@param a3 function
function Framework.LuaBehaviour:AddScrollView(a1, a2, a3) end
---@param a1 GameObject
---@param a2 function
function Framework.LuaBehaviour:AddSlider(a1, a2) end
---@param a1 GameObject
---@param a2 function
function Framework.LuaBehaviour:AddToggle(a1, a2) end
---@param a1 function
function Framework.LuaBehaviour:AddUpdateFunc(a1) end
function Framework.LuaBehaviour:ClearClick() end
function Framework.LuaBehaviour:ClearLongPress() end
function Framework.LuaBehaviour:ClearSlider() end
function Framework.LuaBehaviour:ClearToggle() end
function Framework.LuaBehaviour:OnClick() end
---@param a1 GameObject
function Framework.LuaBehaviour:OnClickEvent(a1) end
function Framework.LuaBehaviour:OnDestroy() end
---@param a1 GameObject
function Framework.LuaBehaviour:RemoveClick(a1) end
---@param a1 GameObject
function Framework.LuaBehaviour:RemoveLongPress(a1) end
---@param a1 GameObject
function Framework.LuaBehaviour:RemoveSlider(a1) end
---@param a1 GameObject
function Framework.LuaBehaviour:RemoveToggle(a1) end

---@class GameManager : Manager
---@field WebUrlList table
---@field threadCheckPaceTime integer
---@field threadDownFailMaxTime integer
GameManager = {}
function GameManager:CheckExtractResource() end
function GameManager:ClickTipBtnDownloadDate() end
function GameManager:ClickTipBtnReloadSource() end
---@param a1 string
---@return integer
function GameManager:GetCurGameVersion(a1) end
---@return string
function GameManager:GetGameConfigJsonString() end
function GameManager:OnDownloadDate() end
function GameManager:OnResourceInited() end

---@class GameObject : Object
---@field activeInHierarchy boolean
---@field activeSelf boolean
---@field layer integer
---@field tag string
---@field transform Transform
GameObject = {}
---@param a1 string
---@return Component
function GameObject:AddComponent(a1) end
---@param a1 string
---@return boolean
function GameObject:CompareTag(a1) end
---@param a1 string
---@return GameObject
function GameObject.Find(a1) end
---@param a1 string
---@return Component
function GameObject:GetComponent(a1) end
---@param a1 string
---@param a2 string
---@return boolean
function GameObject:SendMessage(a1, a2) end
---@param a1 string
---@return boolean
function GameObject:SendMessage(a1) end
---@param a1 boolean
function GameObject:SetActive(a1) end

---@class Graphic : UIBehaviour
---@field canvas Canvas
---@field color Color
---@field mainTexture Texture2D
---@field material Material
---@field raycastTarget boolean
Graphic = {}
---@param a1 number
---@param a2 number
---@param a3 boolean
function Graphic:CrossFadeAlpha(a1, a2, a3) end
---@param a1 Color
---@param a2 number
---@param a3 boolean
---@param a4 boolean
function Graphic:CrossFadeColor(a1, a2, a3, a4) end
function Graphic:SetAllDirty() end
function Graphic:SetLayoutDirty() end
function Graphic:SetMaterialDirty() end
function Graphic:SetVerticesDirty() end

---@class Image : Graphic
---@field fillAmount number
---@field fillCenter boolean
---@field fillMethod integer
---@field fillOrigin integer
---@field overrideSprite Sprite
---@field preferredHeight number
---@field preferredWidth number
---@field preserveAspect boolean
---@field sprite Sprite
---@field type integer
Image = {}
function Image:SetNativeSize() end

---@class Input
---@field anyKey boolean
---@field anyKeyDown boolean
---@field mousePosition Vector3
---@field mouseScrollDelta Vector2
---@field touchCount integer
Input = {}
---@param a1 integer
---@return boolean
function Input.GetKey(a1) end
---@param a1 integer
---@return boolean
function Input.GetKeyDown(a1) end
---@param a1 integer
---@return boolean
function Input.GetKeyUp(a1) end
---@param a1 integer
---@return boolean
function Input.GetMouseButton(a1) end
---@param a1 integer
---@return boolean
function Input.GetMouseButtonDown(a1) end
---@param a1 integer
---@return boolean
function Input.GetMouseButtonUp(a1) end
---@param a1 integer
---@return Touch
function Input.GetTouch(a1) end
---@param a1 integer
---@param a2 boolean
function Input.InjectKey(a1, a2) end
---@param a1 integer
function Input.InjectKeyPress(a1) end
---@param a1 integer
---@param a2 boolean
function Input.InjectMouseButton(a1, a2) end
---@param a1 number
---@param a2 number
function Input.InjectMousePosition(a1, a2) end
---@param a1 number
---@param a2 number
function Input.InjectMouseScroll(a1, a2) end
---@param a1 integer
---@param a2 integer
---@param a3 number
---@param a4 number
function Input.InjectTouch(a1, a2, a3, a4) end
function Input.ResetInputAxes() end

---@class LuaBehaviour : Framework.LuaBehaviour
LuaBehaviour = {}

---@class LuaConst
---@field bindingDir string
---@field luaDir string
---@field luaResDir string
---@field openLuaDebugger boolean
---@field openLuaSocket boolean
---@field osDir string
---@field zbsDir string
LuaConst = {}

---@class LuaHelper
LuaHelper = {}
---@return Object
function LuaHelper.GetFPS() end
---@return Object
function LuaHelper.GetGameManager() end
---@return LuaManager
function LuaHelper.GetLuaManager() end
---@return Object
function LuaHelper.GetNetManager() end
---@return Object
function LuaHelper.GetPanelManager() end
---@return Object
function LuaHelper.GetResManager() end
---@return Object
function LuaHelper.GetSceneManager() end
---@return Object
function LuaHelper.GetSoundManager() end
---@return Object
function LuaHelper.GetTPManager() end
---@param a1 string
---@return any
function LuaHelper.GetType(a1) end
---@param a1 string
---@param a2 function
function LuaHelper.OnCallLuaFunc(a1, a2) end
---@param a1 string
---@param a2 function
function LuaHelper.OnJsonCallFunc(a1, a2) end

---@class LuaManager : Manager
LuaManager = {}
---@param a1 string
---@return any
function LuaManager:CallFunction(a1) end
---@param a1 string
---@param a2 any
---@return any
function LuaManager:CallFunction(a1, a2) end
---@param a1 string
---@param a2 any
---@param a3 any
---@return any
function LuaManager:CallFunction(a1, a2, a3) end
function LuaManager:Close() end
---@param a1 string
---@return any
function LuaManager:DoFile(a1) end
---@param a1 string
---@return any
function LuaManager:DoString(a1) end
---@param a1 string
---@param a2 string
---@return any
function LuaManager:DoString(a1, a2) end
function LuaManager:InitStart() end
function LuaManager:LuaGC() end
---@return boolean
function LuaManager:getLuaState() end

---@class Main : MonoBehaviour
---@field ProjectName string
Main = {}

---@class Manager : Base
Manager = {}

---@class Material : Object
---@field color Color
---@field mainTexture Texture2D
---@field shader string
Material = {}
---@param a1 string
---@return Color
function Material:GetColor(a1) end
---@param a1 string
---@return number
function Material:GetFloat(a1) end
---@param a1 string
---@return Texture2D
function Material:GetTexture(a1) end
---@param a1 string
---@return Vector4
function Material:GetVector(a1) end
---@param a1 string
---@return boolean
function Material:HasProperty(a1) end
---@param a1 string
---@param a2 Color
function Material:SetColor(a1, a2) end
---@param a1 string
---@param a2 number
function Material:SetFloat(a1, a2) end
---@param a1 string
---@param a2 Texture2D
function Material:SetTexture(a1, a2) end
---@param a1 string
---@param a2 Vector4
function Material:SetVector(a1, a2) end

---@class MonoBehaviour : Behaviour
MonoBehaviour = {}

---@class NetworkManager : Manager
---@field oneFpsEventMax integer
---@field oneFpsEvents integer
NetworkManager = {}
---@param a1 integer
---@param a2 ByteBuffer
function NetworkManager.AddEvent(a1, a2) end
---@param a1 string
---@param a2 table
---@return any
function NetworkManager:CallMethod(a1, a2) end
function NetworkManager:OnDestroy() end
function NetworkManager:OnInit() end
function NetworkManager:SendConnect() end
---@param a1 string
---@param a2 integer
function NetworkManager:SendConnectIP(a1, a2) end
---@param a1 ByteBuffer
function NetworkManager:SendMessage(a1) end
function NetworkManager:Shutdown() end
function NetworkManager:Unload() end

---@class Object
---@field name string
Object = {}
---@param a1 Object
function Object.Destroy(a1) end
---@param a1 Object
---@param a2 number
function Object.Destroy(a1, a2) end
---@param a1 Object
function Object.DestroyImmediate(a1) end
---@param a1 Object
function Object.DontDestroyOnLoad(a1) end
---@return integer
function Object:GetInstanceID() end
---@param a1 GameObject
---@return GameObject
function Object.Instantiate(a1) end
---@param a1 GameObject
---@param a2 Transform
---@return GameObject
function Object.Instantiate(a1, a2) end
---@param a1 GameObject
---@param a2 Transform
---@param a3 boolean
---@return GameObject
function Object.Instantiate(a1, a2, a3) end

---@class PanelManager : Manager
PanelManager = {}
function PanelManager:CloseGameLogoPanel() end
function PanelManager:CloseUpdatePanel() end
---@param a1 string
---@param a2 function
function PanelManager:CreatePanel(a1, a2) end
---@param a1 string
---@param a2 function
---@param a3 integer
function PanelManager:CreatePanel(a1, a2, a3) end
---@param a1 string
---@param a2 string
---@param a3 function
---@param a4 integer
function PanelManager:CreatePanel(a1, a2, a3, a4) end
function PanelManager:OpenGameLogoPanel() end
function PanelManager:OpenUpdatePanel() end
---@param a1 Transform
---@param a2 integer
function PanelManager:SetLayer(a1, a2) end
---@param a1 Vector2
---@param a2 integer
function PanelManager:SetScreenType(a1, a2) end

---@class PlayerPrefs
PlayerPrefs = {}
function PlayerPrefs.DeleteAll() end
---@param a1 string
function PlayerPrefs.DeleteKey(a1) end
---@param a1 string
---@return number
function PlayerPrefs.GetFloat(a1) end
---@param a1 string
---@param a2 number
---@return number
function PlayerPrefs.GetFloat(a1, a2) end
---@param a1 string
---@return integer
function PlayerPrefs.GetInt(a1) end
---@param a1 string
---@param a2 integer
---@return integer
function PlayerPrefs.GetInt(a1, a2) end
---@param a1 string
---@return string
function PlayerPrefs.GetString(a1) end
---@param a1 string
---@param a2 string
---@return string
function PlayerPrefs.GetString(a1, a2) end
---@param a1 string
---@return boolean
function PlayerPrefs.HasKey(a1) end
function PlayerPrefs.Save() end
---@param a1 string
---@param a2 number
function PlayerPrefs.SetFloat(a1, a2) end
---@param a1 string
---@param a2 integer
function PlayerPrefs.SetInt(a1, a2) end
---@param a1 string
---@param a2 string
function PlayerPrefs.SetString(a1, a2) end

---@class PointerEventData : BaseEventData
---@field button integer
---@field clickCount integer
---@field clickTime number
---@field delta Vector2
---@field dragging boolean
---@field eligibleForClick boolean
---@field enterEventCamera Object
---@field pointerDrag GameObject
---@field pointerEnter GameObject
---@field pointerId integer
---@field pointerPress GameObject
---@field position Vector2
---@field pressEventCamera Object
---@field pressPosition Vector2
---@field rawPointerPress GameObject
---@field scrollDelta Vector2
---@field useDragThreshold boolean
PointerEventData = {}
---@return boolean
function PointerEventData:IsPointerMoving() end
---@return boolean
function PointerEventData:IsScrolling() end

---@class Protocal
---@field Connect integer
---@field ConnectOutTime integer
---@field Disconnect integer
---@field Exception integer
---@field MessageError integer
Protocal = {}

---@class RawImage : Graphic
---@field texture Texture2D
---@field uvRect Rect
RawImage = {}
function RawImage:SetNativeSize() end

---@class RectMask2D : UIBehaviour
RectMask2D = {}

---@class RectTransform : Transform
---@field anchorMax Vector2
---@field anchorMin Vector2
---@field anchoredPosition Vector2
---@field anchoredPosition3D Vector3
---@field offsetMax Vector2
---@field offsetMin Vector2
---@field pivot Vector2
---@field rect Rect
---@field sizeDelta Vector2
RectTransform = {}
---@param a1 integer
---@param a2 number
function RectTransform:SetSizeWithCurrentAnchors(a1, a2) end

---@class ResourceManager : Manager
ResourceManager = {}
---@param a1 string
---@return AssetBundle
function ResourceManager:LoadAssetBundle(a1) end

---@class Resources
Resources = {}
---@param a1 string
---@return Object
function Resources.Load(a1) end
---@param a1 string
---@param a2 string
---@return Object
function Resources.Load(a1, a2) end
function Resources.UnloadUnusedAssets() end

---@class SceneManager
SceneManager = {}
---@param a1 string
---@return boolean
function SceneManager.HasScene(a1) end
---@param a1 string
---@return boolean
function SceneManager.LoadScene(a1) end

---@class Screen
---@field dpi number
---@field fullScreen boolean
---@field height integer
---@field orientation integer
---@field sleepTimeout integer
---@field width integer
Screen = {}
---@param a1 integer
---@param a2 integer
---@param a3 boolean
function Screen.SetResolution(a1, a2, a3) end

---@class ScrollRect : UIBehaviour
---@field content RectTransform
---@field decelerationRate number
---@field elasticity number
---@field horizontal boolean
---@field horizontalNormalizedPosition number
---@field inertia boolean
---@field m_OnValueChanged table
---@field movementType integer
---@field normalizedPosition Vector2
---@field scrollSensitivity number
---@field velocity Vector2
---@field vertical boolean
---@field verticalNormalizedPosition number
---@field viewport RectTransform
---@field onValueChanged any event
ScrollRect = {}
function ScrollRect:StopMovement() end

---@class Selectable : UIBehaviour
---@field interactable boolean
---@field targetGraphic Graphic
---@field transition integer
Selectable = {}
---@return boolean
function Selectable:IsInteractable() end

---@class Slider : Selectable
---@field direction integer
---@field fillRect RectTransform
---@field handleRect RectTransform
---@field m_OnValueChanged table
---@field maxValue number
---@field minValue number
---@field normalizedValue number
---@field value number
---@field wholeNumbers boolean
---@field onValueChanged any event
Slider = {}
---@param a1 number
function Slider:SetValueWithoutNotify(a1) end

---@class Sprite : Object
---@field pivot Vector2
---@field pixelsPerUnit number
---@field rect Rect
---@field texture Texture2D
---@field textureRect Rect
Sprite = {}

---@class SystemInfo
---@field deviceModel string
---@field deviceName string
---@field deviceUniqueIdentifier string
---@field operatingSystem string
---@field processorCount integer
---@field systemMemorySize integer
SystemInfo = {}

---@class Text : Graphic
---@field alignment integer
---@field fontSize integer
---@field fontStyle integer
---@field horizontalOverflow integer
---@field lineSpacing number
---@field preferredHeight number
---@field preferredWidth number
---@field resizeTextForBestFit boolean
---@field supportRichText boolean
---@field text string
---@field verticalOverflow integer
Text = {}

---@class TextAsset : Object
---@field bytes string
---@field text string
TextAsset = {}

---@class Texture2D : Object
---@field height integer
---@field width integer
Texture2D = {}
function Texture2D:Apply() end
---@return string
function Texture2D:EncodeToPNG() end
---@param a1 integer
---@param a2 integer
---@return Color
function Texture2D:GetPixel(a1, a2) end
---@param a1 string
---@return boolean
function Texture2D:LoadImage(a1) end
---@param a1 integer
---@param a2 integer
---@param a3 Color
function Texture2D:SetPixel(a1, a2, a3) end

---@class Time
---@field deltaTime number
---@field fixedDeltaTime number
---@field fixedTime number
---@field frameCount integer
---@field maximumDeltaTime number
---@field realtimeSinceStartup number
---@field smoothDeltaTime number
---@field time number
---@field timeScale number
---@field unscaledDeltaTime number
---@field unscaledTime number
Time = {}

---@class Toggle : Selectable
---@field graphic Graphic
---@field group ToggleGroup
---@field isOn boolean
---@field m_OnValueChanged table
---@field onValueChanged any event
Toggle = {}
---@param a1 boolean
function Toggle:SetIsOnWithoutNotify(a1) end

---@class ToggleGroup : UIBehaviour
---@field allowSwitchOff boolean
ToggleGroup = {}
---@return boolean
function ToggleGroup:AnyTogglesOn() end
function ToggleGroup:SetAllTogglesOff() end

---@class Touch : Object
---@field deltaPosition Vector2
---@field deltaTime number
---@field fingerId integer
---@field phase integer
---@field position Vector2
---@field rawPosition Vector2
---@field tapCount integer
Touch = {}

---@class Transform : Component
---@field childCount integer
---@field eulerAngles Vector3
---@field forward Vector3
---@field localEulerAngles Vector3
---@field localPosition Vector3
---@field localRotation Quaternion
---@field localScale Vector3
---@field parent Transform
---@field position Vector3
---@field right Vector3
---@field root Transform
---@field rotation Quaternion
---@field up Vector3
Transform = {}
function Transform:DetachChildren() end
---@param a1 string
---@return Transform
function Transform:Find(a1) end
---@param a1 integer
---@return Transform
function Transform:GetChild(a1) end
---@return integer
function Transform:GetSiblingIndex() end
---@param a1 Vector3
---@return Vector3
function Transform:InverseTransformDirection(a1) end
---@param a1 Vector3
---@return Vector3
function Transform:InverseTransformPoint(a1) end
---@param a1 Transform
---@return boolean
function Transform:IsChildOf(a1) end
function Transform:SetAsFirstSibling() end
function Transform:SetAsLastSibling() end
---@param a1 Transform
---@return boolean
function Transform:SetParent(a1) end
---@param a1 Transform
---@param a2 boolean
---@return boolean
function Transform:SetParent(a1, a2) end
---@param a1 integer
function Transform:SetSiblingIndex(a1) end
---@param a1 Vector3
---@return Vector3
function Transform:TransformDirection(a1) end
---@param a1 Vector3
---@return Vector3
function Transform:TransformPoint(a1) end

---@class UIBehaviour : MonoBehaviour
---@field rectTransform RectTransform
UIBehaviour = {}
---@return boolean
function UIBehaviour:IsActive() end

---@class UIClickHandler : MonoBehaviour
---@field onPointerClick any event
UIClickHandler = {}
---@param a1 GameObject
---@return UIClickHandler
function UIClickHandler.Get(a1) end
---@param a1 GameObject
---@param a2 boolean
---@return UIClickHandler
function UIClickHandler.Get(a1, a2) end
---@param a1 Transform
---@return UIClickHandler
function UIClickHandler.Get(a1) end
---@param a1 Transform
---@param a2 boolean
---@return UIClickHandler
function UIClickHandler.Get(a1, a2) end
---@param a1 boolean
function UIClickHandler:RemoveAllHandler(a1) end

---@class UpdatePanel : LuaBehaviour
---@field BarPanel Slider
---@field BarText Text
---@field LoadText Text
---@field TipsButton Button
---@field loadTextLen integer
---@field m_CurCount integer
---@field m_CurFileCount integer
---@field m_TotalCount integer
---@field m_fileCount integer
---@field tipMessageBox GameObject
---@field tipsText Text
UpdatePanel = {}
function UpdatePanel:TipsButtonFun() end
---@return string
function UpdatePanel:getRandomLoadText() end
---@param a1 boolean
---@param a2 string
function UpdatePanel:tipMessageBoxActivite(a1, a2) end

---@class Util : MonoBehaviour
---@field DataPath string
---@field DateTimeString string
---@field IsWifi boolean
---@field NetAvailable boolean
---@field isApplePlatform boolean
---@field loseFocusTime number
Util = {}
---@return string
function Util.AppContentPath() end
---@return string
function Util.AppContentPathWWW() end
---@param a1 string
---@param a2 string
---@param a3 table
---@return any
function Util.CallMethod(a1, a2, a3) end
---@param a1 string
---@param a2 string
---@return any
function Util.CallMethod(a1, a2) end
---@return integer
function Util.CheckNetWork() end
---@return integer
function Util.CheckRuntimeFile() end
---@param a1 Object
---@param a2 string
---@return GameObject
function Util.Child(a1, a2) end
---@param a1 Object
function Util.ClearChild(a1) end
function Util.ClearMemory() end
---@return integer
function Util.CurSystemLanguage() end
---@return integer
function Util.DateTimeToInt() end
function Util.ExitApp() end
---@param a1 string
---@param a2 string
---@return string
function Util.FilePath(a1, a2) end
---@param a1 string
---@return number
function Util.FileSize(a1) end
---@param a1 any
---@return number
function Util.Float(a1) end
---@return string
function Util.GetEquipmentCode() end
---@param a1 string
---@return string
function Util.GetFileText(a1) end
---@return integer
function Util.GetRunPlatform() end
---@return integer
function Util.GetTime() end
---@return number
function Util.GetTimeStamp() end
---@param a1 any
---@return integer
function Util.Int(a1) end
---@param a1 string
---@return AssetBundle
function Util.LoadFromFile(a1) end
---@param a1 string
---@return AssetBundleCreateRequest
function Util.LoadFromFileAsync(a1) end
---@param a1 string
---@return string
function Util.LocalPathForWWW(a1) end
---@param a1 string
function Util.Log(a1) end
---@param a1 string
function Util.LogDebug(a1) end
---@param a1 string
function Util.LogDebugLook(a1) end
---@param a1 string
function Util.LogError(a1) end
---@param a1 string
function Util.LogWarning(a1) end
---@param a1 any
---@return integer
function Util.Long(a1) end
---@param a1 Object
---@param a2 string
---@return GameObject
function Util.Peer(a1, a2) end
---@param a1 number
---@param a2 number
---@return number
function Util.RandomFloat(a1, a2) end
---@param a1 integer
---@param a2 integer
---@return integer
function Util.RandomInt(a1, a2) end
---@param a1 string
---@return string
function Util.StringToBytes(a1) end
---@param a1 string
---@return string
function Util.Uid(a1) end
---@param a1 string
---@return string
function Util.byteDecoding(a1) end
---@param a1 string
---@return string
function Util.byteEncoding(a1) end
---@param a1 string
---@return string
function Util.md5(a1) end
---@param a1 string
---@return string
function Util.md5file(a1) end
---@return string
function Util.yyyd() end
---@return string
function Util.yyye() end

---@class View : Base
View = {}

---@class WWW : Object
---@field bytes string
---@field bytesDownloaded integer
---@field error string
---@field isDone boolean
---@field progress number
---@field text string
---@field url string
WWW = {}
function WWW:Dispose() end

---@class configData : Object
---@field abName string
---@field backUrl1 string
---@field backUrl2 string
---@field enabled boolean
---@field hot_mark boolean
---@field index integer
---@field level integer
---@field name string
---@field new_mark boolean
---@field show boolean
---@field tips string
---@field url string
configData = {}

---@enum CanvasScaler.ScaleMode
CanvasScaler.ScaleMode = { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2, }

---@enum Image.Type
Image.Type = { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, }

---@enum KeyCode
KeyCode = { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Alpha0 = 48, Alpha1 = 49, A = 97, D = 100, S = 115, W = 119, UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276, Home = 278, F1 = 282, Menu = 319, }

---@enum LogType
LogType = { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4, }

---@enum NetworkReachability
NetworkReachability = { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2, }

---@enum PointerEventData.InputButton
PointerEventData.InputButton = { Left = 0, Right = 1, Middle = 2, }

---@enum RenderMode
RenderMode = { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2, }

---@enum ScrollRect.MovementType
ScrollRect.MovementType = { Unrestricted = 0, Elastic = 1, Clamped = 2, }

---@enum TextAnchor
TextAnchor = { UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8, }

---@enum TouchPhase
TouchPhase = { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4, }

---@enum UILayer
UILayer = { Layer1 = 1, Layer2 = 2, Layer3 = 3, Layer4 = 4, }

---@enum emLogType
emLogType = { typeError = 0, typeWarning = 1, typeLog = 2, typeDebug = 3, }

